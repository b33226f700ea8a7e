#pragma once
// The game database service: copies Vorlash.db from the package folder to the data folder on
// first use, opens it and answers the game's fixed set of read-only queries.
//
// Queries (all synchronous, main thread only; each runs a fresh prepared statement whose values
// are bound as parameters, never written into SQL text):
//   GetHeroRankAtLevel(level)       BuyHeroRank    first row with level = level
//   GetSkillAtLevel(level)          BuySkillRank   first row with skilllevel = level
//   GetEquipmentBaseAtLevel(level)  EquipmentBase  first row with StarLv = level
//   GetHeroBasicsAtLevel(level)     HeroBasics     first row with level = level
//   GetSkillBasicAtLevel(level)     SkillBasics    first row with Level = level
//   GetTownGradeAtLevel(level)      TownGrade      first row with level = level
//   GetRewardAtLevel(level)         RewardData     first row with tongguan = level
//   GetWave(level)                  level1 rows of normal stage `level` (1-based)
//   GetWave2()                      every level2 row (the goblin mine)
//   GetWave3(level)                 level3 rows of Dragon island stage `level` (1-based)
// A single-row lookup with no matching row returns nullopt. A wave query whose stage marker is
// missing, a package without a database and an unreadable file all give empty results and one
// plain log line; nothing throws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TableRecords.h"

class DataService {
public:
    /// Stages in level1, and the uid just past its last row (the last stage ends there).
    static constexpr int kNormalStages = 120;
    static constexpr int kNormalEndUid = 11783;
    /// Stages in level3, and the uid just past its last row.
    static constexpr int kDragonStages = 100;
    static constexpr int kDragonEndUid = 3000;

    /// The game's service: the database `DatabaseName` in the data folder (Paths::Data), copied
    /// from the package folder (Paths::Asset) the first time.
    explicit DataService(const std::string& DatabaseName);
    /// Same, with both places given: `dataPath` is the working copy, `packagePath` the file to
    /// copy from when the working copy does not exist yet.
    DataService(const std::string& dataPath, const std::string& packagePath);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    /// False when the database could not be copied or opened; every query then returns nothing.
    bool IsOpen() const;
    /// The working copy's path.
    const std::string& Path() const;

    std::optional<BuyHeroRank> GetHeroRankAtLevel(int level) const;
    std::optional<BuySkillRank> GetSkillAtLevel(int level) const;
    std::optional<EquipmentBase> GetEquipmentBaseAtLevel(int level) const;
    std::optional<HeroBasics> GetHeroBasicsAtLevel(int level) const;
    std::optional<SkillBasics> GetSkillBasicAtLevel(int level) const;
    std::optional<TownGrade> GetTownGradeAtLevel(int level) const;
    std::optional<RewardData> GetRewardAtLevel(int level) const;

    /// Rows of normal stage `level` (1-based), in table order: from its marker row (id 1) up to,
    /// not including, the next stage's marker; level >= 120 gives the 120th stage, which ends
    /// before uid 11783.
    std::vector<level1> GetWave(int level);
    /// Every row of the goblin mine, in table order.
    std::vector<level2> GetWave2();
    /// Rows of Dragon island stage `level` (1-based), as GetWave over level3 with 100 stages and
    /// the end uid 3000.
    std::vector<level3> GetWave3(int level);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
