/*
 * Turns an argument list into calls on registered handlers. Each typed Add function wraps its
 * target pointer and checks in an Apply closure, and Parse finds the flag, works out its value and
 * runs that closure. An empty string from a closure means success, and other text becomes the end
 * of the error message. Targets are written during Parse, so they must still be alive then.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

void CommandLine::Add(const std::string& name, const std::string& valueName, const std::string& help,
                      Apply apply) {
    flags_.push_back({name, valueName, help, std::move(apply)});
}

// Each flag holds one alias, so a second call replaces the first; an unknown name changes nothing.
void CommandLine::AddAlias(const std::string& alias, const std::string& name) {
    for (auto& f : flags_)
        if (f.name == name) f.alias = alias;
}

void CommandLine::AddSwitch(const std::string& name, const std::string& help, bool* target) {
    Add(name, "", help, [target](const std::string&) {
        *target = true;
        return std::string();
    });
}

void CommandLine::AddString(const std::string& name, const std::string& valueName, const std::string& help,
                            std::string* target) {
    Add(name, valueName, help, [target](const std::string& v) {
        if (v.empty()) return std::string("needs a non-empty value");
        *target = v;
        return std::string();
    });
}

void CommandLine::AddInt(const std::string& name, const std::string& valueName, const std::string& help,
                         int64_t* target, int64_t min, int64_t max) {
    // Captures by value because the closure outlives this call; only the pointed-to target is
    // shared.
    Add(name, valueName, help, [=](const std::string& v) {
        int64_t n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it can't use, so "12abc" parses as 12 and is
        // caught by the end check.
        if (ec != std::errc() || p != v.data() + v.size()) return "expects a whole number, got \"" + v + "\"";
        if (n < min || n > max)
            return "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + v;
        *target = n;
        return std::string();
    });
}

void CommandLine::AddNumber(const std::string& name, const std::string& valueName, const std::string& help,
                            double* target, double min, double max) {
    Add(name, valueName, help, [=](const std::string& v) {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // The empty check is needed because strtod on "" leaves end at the start, which is also
        // the end. isfinite turns away "inf", "nan" and overflow such as "1e999".
        if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d))
            return "expects a number, got \"" + v + "\"";
        if (d < min || d > max) return "is out of range: " + v;
        *target = d;
        return std::string();
    });
}

CommandLine::CommandLine() {
    Add("--verbose", "", "also log debug lines", [](const std::string&) {
        Log::SetVerbose(true);
        return std::string();
    });
}

// Stops at the first error, but flags handled before it have already been applied. A repeated flag
// is applied again, so the last value stands.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits at the first '=', so "--a=b=c" gives the value "b=c". Only arguments starting
        // with "--" are split; "-x=3" is looked up whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        auto it = std::find_if(flags_.begin(), flags_.end(), [&](const Flag& f) {
            return f.name == arg || (!f.alias.empty() && f.alias == arg);
        });
        if (it == flags_.end()) {
            error = "unknown option " + arg;
            return false;
        }
        if (!it->valueName.empty() && !hasInlineValue) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value (" + it->valueName + ")";
                return false;
            }
            // Takes the next argument as it is, even one that starts with "--", and moves i on so
            // it isn't parsed as a flag.
            value = args[++i];
        } else if (it->valueName.empty() && hasInlineValue) {
            error = arg + " takes no value";
            return false;
        }
        if (std::string e = it->apply(value); !e.empty()) {
            error = arg + " " + e;
            return false;
        }
        // Stores the main name even when the alias was typed, which is what WasGiven compares
        // with.
        given_.push_back(it->name);
    }
    return true;
}

bool CommandLine::WasGiven(const std::string& name) const {
    return std::find(given_.begin(), given_.end(), name) != given_.end();
}

std::string CommandLine::Usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n";
    for (const auto& f : flags_) {
        std::string left = "  " + f.name + (f.alias.empty() ? "" : ", " + f.alias) +
                           (f.valueName.empty() ? "" : " " + f.valueName);
        // Pads short entries so the help texts line up; longer ones are kept whole and push their
        // help to the right.
        if (left.size() < 26) left.resize(26, ' ');
        out += left + " " + f.help + "\n";
    }
    return out;
}
