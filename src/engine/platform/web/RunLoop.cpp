// In a browser the page owns the loop: the frame loop runs one pass per animation frame, and the
// finish step runs when it stops. No blocking loop, so no ASYNCIFY.
#include <emscripten.h>

#include <optional>

#include "engine/core/AppEvents.h"
#include "engine/platform/Runner.h"
#include "engine/platform/web/WebPage.h"

namespace {
// Headless runs go as fast as they can, but hand the page back this often so it stays alive.
constexpr double kHeadlessSliceMs = 25;

struct Loop {
    std::optional<FrameLoop> frames;
    const std::function<int(uint64_t)>* finish = nullptr;
    bool headless = false;
};

Loop& L() {
    static Loop loop;
    return loop;
}

void Pass() {
    Loop& l = L();
    bool running = true;
    if (l.headless) {
        const double until = emscripten_get_now() + kHeadlessSliceMs;
        while (running && emscripten_get_now() < until) running = l.frames->Step();
    } else {
        running = l.frames->Step();
    }
    if (running) return;
    emscripten_cancel_main_loop();
    AppEvents::Emit(AppEvent::Quit);
    const int status = (*l.finish)(l.frames->Frames());
    WebPage::Exit(status);
}
}  // namespace

namespace Runner {

int RunThen(const RunConfig& config, const std::function<int(uint64_t frames)>& finish) {
    Loop& l = L();
    l.frames.emplace(config);
    l.finish = &finish;
    l.headless = config.headless;
    // The caller's frames (its locals, `config`, `finish`) must outlive this call, which never
    // returns: setting the main loop unwinds to the page by a JavaScript exception, and the
    // exception-handling glue on the way puts the stack pointer back above those frames. So
    // whenever JavaScript calls the game from now on (each pass, every event), the stack starts
    // below them again. The page calls oakKeepStack right after main; the loop does it each pass.
    // clang-format off
    EM_ASM({
        var keep = stackSave();
        Module.oakKeepStack = function() { stackRestore(keep); };
        Module.preMainLoop = Module.oakKeepStack;
    });
    // clang-format on
    emscripten_set_main_loop(Pass, 0, 1);
    return 0;  // never reached
}

}  // namespace Runner
