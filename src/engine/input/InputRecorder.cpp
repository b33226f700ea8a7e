/*
 * Collects the primary pointer's actions through Input's listener and turns them into play script
 * text on demand. Text can be called repeatedly, as it only reads what has been gathered so far.
 */
#include "engine/input/InputRecorder.h"

#include <filesystem>
#include <fstream>

#include "engine/core/DecimalText.h"

namespace {

// Shortest text that reads back as the same float, so a replay presses the same pixel.
std::string Num(float v) {
    return DecimalText::Shortest(v);
}

const char* Verb(Input::PointerAction a) {
    switch (a) {
        case Input::PointerAction::Press:
            return "press";
        case Input::PointerAction::Move:
            return "move";
        case Input::PointerAction::Release:
            return "release";
    }
    return "move";
}

}  // namespace

InputRecorder::InputRecorder(std::vector<std::vector<std::string>> options) : options_(std::move(options)) {
    // The callback holds `this`, so the object must not move in memory while it listens, and the
    // destructor has to unhook it.
    Input::SetPointerListener([this](uint64_t frame, Input::PointerAction action, Vec2 at) {
        events_.push_back({frame, action, at});
    });
}

InputRecorder::~InputRecorder() {
    Input::SetPointerListener(nullptr);
}

std::string InputRecorder::Text(uint64_t lastFrame) const {
    std::string out = "# Oakwarden recording: replay with --input on a copy of the same data folder\n";
    for (const auto& o : options_) {
        out += "option";
        for (const auto& a : o) out += " " + a;
        out += "\n";
    }
    uint64_t frame = 0;
    for (const Event& e : events_) {
        // An `at` line is written only when the frame changes: events in frames 5, 5 and 8 give
        // `at 5` with two lines under it, then `at 8` with one.
        if (e.frame != frame) {
            frame = e.frame;
            out += "at " + std::to_string(frame) + "\n";
        }
        out += std::string(Verb(e.action)) + " " + Num(e.at.x) + "," + Num(e.at.y) + "\n";
    }
    out += "at " + std::to_string(lastFrame + 1) + "\n";
    return out;
}

bool InputRecorder::Write(const std::string& path, uint64_t lastFrame, std::string& error) const {
    std::error_code ec;
    const std::filesystem::path p(path);
    // The error code is not examined; a missing folder shows up as a failed stream below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Text(lastFrame);
    // Closing flushes the buffer, so the test after it also catches an error in the last write.
    out.close();
    if (!out) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}
