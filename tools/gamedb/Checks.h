#pragma once
// The whole generated database in memory, and the checks it must pass before it is written.
#include <string>
#include <vector>

#include "Waves.h"
#include "data/TableRecords.h"

namespace gamedb {

struct Database {
    std::vector<BuyHeroRank> heroPrices;
    std::vector<BuySkillRank> skillPrices;
    std::vector<EquipmentBase> equipment;
    std::vector<HeroBasics> heroes;
    std::vector<SkillBasics> skills;
    std::vector<TownGrade> castle;
    std::vector<RewardData> rewards;
    WaveTables waves;
};

/// Empty when every rule holds; otherwise one line per broken rule.
std::vector<std::string> CheckDatabase(const Database& db);

}  // namespace gamedb
