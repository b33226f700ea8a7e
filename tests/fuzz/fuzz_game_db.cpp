// The game database reader on a damaged file: whatever the working copy holds, opening it and
// every query give a result or nothing, never a crash.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "data/DataService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string path =
        fuzz::WriteScratchFile("Vorlash.db", std::string_view(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove(path + "-journal");
    DataService db(path, fuzz::ScratchDir() + "/no-package.db");
    for (int level : {0, 1, 2, 60, 120, 121, -1}) {
        (void)db.GetHeroRankAtLevel(level);
        (void)db.GetSkillAtLevel(level);
        (void)db.GetEquipmentBaseAtLevel(level);
        (void)db.GetHeroBasicsAtLevel(level);
        (void)db.GetSkillBasicAtLevel(level);
        (void)db.GetTownGradeAtLevel(level);
        (void)db.GetRewardAtLevel(level);
        (void)db.GetWave(level);
        (void)db.GetWave3(level);
    }
    (void)db.GetWave2();
    return 0;
}
