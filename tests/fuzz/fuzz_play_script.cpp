// The play-script parser: any text parses or is refused with "line N: ...".
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    PlayScriptFile script;
    std::string error;
    const bool ok = PlayScript::Parse(std::string(reinterpret_cast<const char*>(data), size), script, error,
                                      {"battle-end"});
    if (!ok && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
