#include "engine/audio/AlsaMessages.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace {
// The shape of ALSA's snd_lib_error_handler_t; the library is opened at run time, as SDL does,
// so the game neither links to it nor needs its headers.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                              ...);
using SetHandler = int (*)(ErrorHandler);

void ToDebugLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug("ALSA {}:{} ({}) {}", file ? file : "?", line, function ? function : "?", text);
}
}  // namespace

namespace AlsaMessages {
void RouteToDebugLog() {
    // Kept open for the run: SDL opens the same library, and the handler must stay valid.
    static void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(ToDebugLog);
}
}  // namespace AlsaMessages

#else
namespace AlsaMessages {
void RouteToDebugLog() {}
}  // namespace AlsaMessages
#endif
