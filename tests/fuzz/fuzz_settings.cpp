// settings.json: any text loads (or is refused as a whole) and every declared key then reads.
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Settings::LoadFromString(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const Settings::Key& key : Settings::Declared()) {
        switch (key.type) {
            case Settings::Type::Bool:
                (void)Settings::Bool(key.name);
                break;
            case Settings::Type::Int:
                (void)Settings::Int(key.name);
                break;
            case Settings::Type::String:
                (void)Settings::String(key.name);
                break;
        }
    }
    Settings::Clear();
    return 0;
}
