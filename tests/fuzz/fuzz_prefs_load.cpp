// The local load: whatever rows the preferences file holds, LoadData and LoadGame read them,
// repair what is out of range and leave a progress the screens can use.
// Input: lines "KEY=VALUE" (a string row) or "KEY#VALUE" (an integer row, VALUE read as a number).
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Prefs.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LoginState.h"
#include "state/SaveGameController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const bool opened = Prefs::Open(fuzz::ScratchDir());
    (void)opened;
    Prefs::DeleteAll();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    LoginState::myFile.clear();

    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        const size_t sep = line.find_first_of("=#");
        if (sep == std::string_view::npos) continue;
        const std::string key(line.substr(0, sep));
        const std::string value(line.substr(sep + 1));
        if (line[sep] == '#')
            Prefs::SetInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
        else
            Prefs::SetString(key, value);
    }
    SaveGameController::LoadData();
    SaveGameController::LoadGame();
    return 0;
}
