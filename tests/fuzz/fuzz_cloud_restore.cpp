// The cloud record reader: a restore is all or nothing. A record refused changes nothing; a
// record taken reads back (Build, then Restore again) to the same record.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/UserSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    const std::string before = UserSaveData::Build();

    std::string error;
    const std::string record(reinterpret_cast<const char*>(data), size);
    if (!UserSaveData::Restore(record, error)) {
        if (UserSaveData::Build() != before) std::abort();  // a refused record changed the progress
        return 0;
    }
    const std::string taken = UserSaveData::Build();
    if (!UserSaveData::Restore(taken, error)) std::abort();  // our own record must read back
    if (UserSaveData::Build() != taken) std::abort();
    return 0;
}
