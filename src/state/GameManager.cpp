/*
 * Holds the game's process-wide state, the item and skill texts, and the tables that name each
 * saved field and its default. SavedInts and SavedIntArrays expose those tables, so other code can
 * walk the fields without naming them; the Restore functions put stored values back and cope with
 * a wrong length. ResetToDefaults walks the same tables and then sets the remaining fields by
 * hand. A static initializer at the end runs it before main, so the order of definitions matters.
 */
#include "state/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// Being constexpr, the arrays built with this helper and the next are ready at compile time,
// before the reset at the end of the file reads them.
template <size_t N>
constexpr std::array<int, N> Filled(int v) {
    std::array<int, N> a{};
    a.fill(v);
    return a;
}

// The empty braces zero the array, so only the first element differs: size 3 and first 7 give 7,
// 0, 0.
template <size_t N>
constexpr std::array<int, N> FirstThenZero(int first) {
    std::array<int, N> a{};
    a[0] = first;
    return a;
}

// Level 0 means locked (the video gift's draw takes only heroes above 0), so a new game starts
// with hero 0 alone unlocked.
constexpr auto kLevelHero = FirstThenZero<GameManager::kHeroCount>(1);
// Star levels start at 1 for locked heroes too, so a star level does not tell whether a hero is
// unlocked.
constexpr auto kLevelStarHero = Filled<GameManager::kHeroCount>(1);
constexpr auto kLevelTalent = Filled<GameManager::kTalentCount>(0);
constexpr auto kLevelTotem = Filled<GameManager::kTotemCount>(1);
constexpr auto kSoulStone = FirstThenZero<GameManager::kHeroCount>(7);
// -1 cannot be a hero index, whereas 0 would name hero 0.
constexpr auto kAllHeroBattle = Filled<GameManager::kTeamSlots>(-1);
constexpr auto kMissionZeros = Filled<GameManager::kMissionTypes>(0);
constexpr auto kSignInZeros = Filled<GameManager::kSignInDays>(0);
// Shared by the month card fields and key_Pack. If one of them grows beyond two values it needs a
// default array of its own, because the reset copies exactly as many values as the default has.
constexpr auto kPairZeros = Filled<2>(0);
constexpr auto kStarZeros = Filled<GameManager::kNormalStages>(0);

}  // namespace

// ---- Storage. The values below are set by ResetToDefaults() at the end of this file.
int GameManager::rate;
int GameManager::Tutorial;
int GameManager::countStart;
int GameManager::key_sound;
int GameManager::key_stage;
int GameManager::key_stageDragon;
int GameManager::totalCoin;
int GameManager::totalDiamond;
int GameManager::totalStars;
int GameManager::levelCastle;
int GameManager::countListItem;
int GameManager::_saveDay;
int GameManager::countGolbin;
int GameManager::countResetDragon;
int GameManager::_saveDate;

std::array<int, GameManager::kHeroCount> GameManager::levelHero;
std::array<int, GameManager::kHeroCount> GameManager::levelStarHero;
std::array<int, GameManager::kTalentCount> GameManager::levelTalent;
std::array<int, GameManager::kTotemCount> GameManager::levelTotem;
std::array<int, GameManager::kHeroCount> GameManager::soulStone;
std::array<int, GameManager::kTeamSlots> GameManager::allHeroBattle;
std::array<int, GameManager::kMissionTypes> GameManager::receive;
std::array<int, GameManager::kMissionTypes> GameManager::progressMission;
std::array<int, GameManager::kSignInDays> GameManager::BonusSignIn;
std::array<int, GameManager::kMonthCards> GameManager::MonthCardBonus;
std::array<int, GameManager::kMonthCards> GameManager::countDayMonthCard;
std::array<int, GameManager::kMonthCards> GameManager::MonthCardDate;
std::array<int, GameManager::kMonthCards> GameManager::countDateMonthCard;
std::array<int, GameManager::kPacks> GameManager::key_Pack;
std::array<int, GameManager::kNormalStages> GameManager::key_star;
std::array<LevelSkillHeroes, GameManager::kHeroCount> GameManager::levelSkilHero;

// The fields from here on have no row in the saved tables. ResetToDefaults sets each of them by
// hand, so a new one has to be added there as well or it keeps its old value through a reset.
int GameManager::stage;
int GameManager::coinInStage;
int GameManager::diamondInStage;
int GameManager::idTotem;
int GameManager::BonusGift;
int GameManager::TutorialNoSave;
int GameManager::countBonusSignIn;
std::array<int, GameManager::kHeroCount> GameManager::SoulDrop;
// The vectors have to be defined above kDefaultsApplied, whose reset clears them; within one file,
// initialization follows the order of definition.
std::vector<Ref<GameObject>> GameManager::AllEnemy;
std::vector<int> GameManager::idItemUpgrade;
std::vector<int> GameManager::idItemDrop;
bool GameManager::isMSGamePlay;
bool GameManager::isStop;
bool GameManager::isDragon;

// These stats are not in the saved tables either: after a reset they are zero until other code
// fills them.
float GameManager::DefCastle;
float GameManager::AtkCastle;
float GameManager::HPCastle;
float GameManager::DodgeCastle;
float GameManager::RepelCastle;
std::array<float, GameManager::kHeroCount> GameManager::AtkHeroes;
std::array<float, GameManager::kHeroCount> GameManager::CritHeroes;
std::array<float, GameManager::kHeroCount> GameManager::DesArmorHeroes;
std::array<float, GameManager::kHeroCount> GameManager::ArmorPenetrationHeroes;

// ---- Content.
const std::array<const char*, GameManager::kItemTypes> GameManager::nameWeapon{
    "Guardian Aegis", "Sunderblade",      "Frostbite Staff", "Windrunner Bow",   "Titan's Wrath",
    "Oakheart Sword", "Beastcaller Horn", "Glacial Tome",    "Thunderclap Mace", "Stormcaller Rod",
    "Gale Hammer",    "Bastion Crest",    "Venom Fang",      "Shadow Cloak",     "Vital Amulet",
    "Stone Shield",   "Hawkeye Charm",    "Swift Boots",     "War Pick",         "Bronze Sword",
    "Ruby Ring",      "Ram Horn",         "Corroding Flask", "Keen Eye Gem",     "Iron Buckler",
    "Battle Banner",  "Piercer Bolt",     "Spiked Gauntlet", "Copper Dagger",    "Stout Club",
    "Herbal Pouch",   "Sharp Awl",        "Lucky Coin",      "Leather Vest",     "Wooden Staff",
};

// Indexed like nameWeapon, so both lists must keep the same order. {0}, {1} and {2} are places for
// numbers, and how many there are depends on the entry: index 12, "Venom Fang", has three, while
// index 5, "Oakheart Sword", has one. An entry too few would still compile and leave a null
// pointer at the end.
const std::array<const char*, GameManager::kItemTypes> GameManager::desWeapon{
    "Defense of Castle + {0} \nHP of Castle + {1} \nRestore HP Castle",
    "Attack of Hero + {0} \nDefense of Enemy - {1}",
    "HP of Castle + {0} \nAttack of Hero + {1} \nReduce 50% Speed of Enemy",
    "Attack of Hero + {0} \nIncrease 20% Attack Speed of Heroes and Restore HP Castle",
    "Attack of Hero + {0} \nIncrease 500% Attack ",
    "Attack of Hero + {0}",
    "Attack of Hero + {0} \n Cheat Animals",
    "Defense of Castle + {0} \nSlow and Kill All Enemy in Region",
    "Attack of Hero + {0} \nSock Enemy",
    "Attack of Castle + {0} \nAttack of Heroes + {1} \nHuge Thunder Damage in region",
    "Attack of Heroes + {0} \nArmor Penetration of Heroes + {1} \nPush Back the Enemy",
    "HP of Castle + {0} \nAttack of Castle + {1}",
    "Attack of Heroes + {0} \nArmor Penetration of Heroes + {1} \nDefense of Enemy - {2}",
    "HP of Castle + {0} \nDodge of Castle + {1}",
    "HP of Castle + {0}",
    "Defense of castle + {0}",
    "Attack of Heroes + {0} \nCrit chance of Heroes + {1}",
    "Dodge of castle + {0}",
    "Attack of Heroes + {0} \nArmor Penetration of Heroes + {1}",
    "Attack of Heroes + {0}",
    "HP of Castle + {0}",
    "Push Back the Enemy + {0}",
    "Defense of Enemy - {0}",
    "Crit chance of Heroes + {0}",
    "Defense of Castle + {0}",
    "Attack of Castle + {0} \nAttack of Heroes + {1}",
    "Armor Penetration of Heroes + {0}",
    "Armor Penetration of Heroes + {0}",
    "Attack of Heroes + {0}",
    "Push Back the Enemy + {0}",
    "HP of Castle + {0}",
    "Armor Penetration of Heroes + {0}",
    "Crit Chance of Heroes + {0}",
    "Defense of Castle + {0}",
    "Push Back the Enemy + {0}",
};

// The row is the hero and the column the skill, with the same order as nameSkill below: row 3,
// column 1 is "LunaraNightshadeSkill2" here and "Celestial Might" there. Moving a hero means
// moving the row in both tables and in the arrays of kHeroCount values.
const std::array<std::array<const char*, GameManager::kSkillsPerHero>, GameManager::kHeroCount>
    GameManager::nameSpriteSkill{{
        {"SylwynSkill1", "SylwynSkill2", "SylwynSkill3"},
        {"BrontelSkill1", "BrontelSkill2", "BrontelSkill3"},
        {"KorvakSkill1", "KorvakSkill2", "KorvakSkill3"},
        {"LunaraNightshadeSkill1", "LunaraNightshadeSkill2", "LunaraNightshadeSkill3"},
        {"KensharSkill1", "KensharSkill2", "KensharSkill3"},
        {"PandaSkill1", "PandaSkill2", "PandaSkill3"},
        {"CorsaireSkill1", "CorsaireSkill2", "CorsaireSkill3"},
        {"FrostelleSkill1", "FrostelleSkill2", "FrostelleSkill3"},
        {"ValorimSkill1", "ValorimSkill2", "ValorimSkill3"},
        {"DemonHunterSkill1", "DemonHunterSkill2", "DemonHunterSkill3"},
        {"DrizkaSkill1", "DrizkaSkill2", "DrizkaSkill3"},
    }};

// Skill 1 is the card skill, skill 2 the passive, skill 3 the second attack.
const std::array<std::array<const char*, GameManager::kSkillsPerHero>, GameManager::kHeroCount>
    GameManager::nameSkill{{
        {"Gale Arrow", "Elven Fury", "Sylvan Strike"},
        {"Thunder Call", "Rune Breaker", "Quake Slam"},
        {"Bear Charge", "Eagle Eye", "Wild Roar"},
        {"Star Fall", "Celestial Might", "Radiant Judgement"},
        {"Spirit Barrage", "Totem Rage", "Ancestral Wrath"},
        {"Bamboo Smash", "Iron Belly", "Fire Breath"},
        {"Tenfold Volley", "Fate's Edge", "Fated Storm"},
        {"Frost Nova", "Mana Spring", "Winter's Grasp"},
        {"Healing Light", "Stone Ward", "Moon Thunder"},
        {"Hellfire Blast", "Blood Frenzy", "Infernal Wave"},
        {"Storm Lash", "Venom Blades", "Binding Mire"},
    }};

// ---- Saved-field tables: the one place that lists keys, order and defaults.
namespace {

// Each row ties a saved name to the field's address and its new-game value, so a new game has 5000
// coins, 200 diamonds and castle level 1. A plain int without a row is missing from SavedInts and
// is not touched by the table loop in ResetToDefaults.
const GameManager::IntField kSavedInts[] = {
    {"rate", &GameManager::rate, 0},
    {"Tutorial", &GameManager::Tutorial, 0},
    {"countStart", &GameManager::countStart, 0},
    {"key_sound", &GameManager::key_sound, 1},
    {"key_stage", &GameManager::key_stage, 0},
    {"key_stageDragon", &GameManager::key_stageDragon, 0},
    {"totalCoin", &GameManager::totalCoin, 5000},
    {"totalDiamond", &GameManager::totalDiamond, 200},
    {"totalStars", &GameManager::totalStars, 0},
    {"levelCastle", &GameManager::levelCastle, 1},
    {"countListItem", &GameManager::countListItem, 0},
    {"_saveDay", &GameManager::_saveDay, 0},
    {"countGolbin", &GameManager::countGolbin, 0},
    {"countResetDragon", &GameManager::countResetDragon, 0},
    {"_saveDate", &GameManager::_saveDate, 0},
};

// The last two columns are views of the arrays, not copies, so writing through a row changes the
// live field. Field and default must have the same length: the reset copies the whole default, and
// a restore takes the missing tail from it.
const GameManager::IntArrayField kSavedIntArrays[] = {
    {"levelHero", GameManager::levelHero, kLevelHero},
    {"levelStarHero", GameManager::levelStarHero, kLevelStarHero},
    {"levelTalent", GameManager::levelTalent, kLevelTalent},
    {"levelTotem", GameManager::levelTotem, kLevelTotem},
    {"soulStone", GameManager::soulStone, kSoulStone},
    {"allHeroBattle", GameManager::allHeroBattle, kAllHeroBattle},
    {"progressMission", GameManager::progressMission, kMissionZeros},
    {"receive", GameManager::receive, kMissionZeros},
    {"BonusSignIn", GameManager::BonusSignIn, kSignInZeros},
    {"MonthCardBonus", GameManager::MonthCardBonus, kPairZeros},
    {"countDayMonthCard", GameManager::countDayMonthCard, kPairZeros},
    {"key_Pack", GameManager::key_Pack, kPairZeros},
    {"key_star", GameManager::key_star, kStarZeros},
    {"MonthCardDate", GameManager::MonthCardDate, kPairZeros},
    {"countDateMonthCard", GameManager::countDateMonthCard, kPairZeros},
};

// Called only when the lengths differ, and only warns; the restore goes on with the values that
// fit. For 11 heroes, 8 stored values give the first message and 14 the second.
void LogLengthMismatch(std::string_view name, size_t stored, size_t expected) {
    if (stored < expected)
        Log::Warn("{} holds {} of {} values; the rest keep their defaults", name, stored, expected);
    else
        Log::Warn("{} holds {} values; only the first {} are used", name, stored, expected);
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const GameManager::IntField> GameManager::SavedInts() {
    return kSavedInts;
}

std::span<const GameManager::IntArrayField> GameManager::SavedIntArrays() {
    return kSavedIntArrays;
}

// The match is exact and case-sensitive. An unknown name gives nullptr, which has to be checked
// before the result is dereferenced for RestoreIntArray.
const GameManager::IntArrayField* GameManager::FindIntArray(std::string_view name) {
    for (const auto& f : kSavedIntArrays)
        if (name == f.name) return &f;
    return nullptr;
}

// Overwrites the whole field whatever the stored length, so nothing of the previous state
// survives. With 8 stored values for the 11 of levelStarHero, indices 0..7 come from the save and
// 8..10 become 1. An empty span gives the plain defaults, and surplus values are dropped.
void GameManager::RestoreIntArray(const IntArrayField& field, std::span<const int> stored) {
    const size_t n = field.values.size();
    if (stored.size() != n) LogLengthMismatch(field.name, stored.size(), n);
    // The smaller length keeps both copies in range; when the save is as long as the field or
    // longer, the second copy has nothing to do.
    const size_t used = std::min(n, stored.size());
    std::copy_n(stored.begin(), used, field.values.begin());
    std::copy(field.defaults.begin() + static_cast<std::ptrdiff_t>(used), field.defaults.end(),
              field.values.begin() + static_cast<std::ptrdiff_t>(used));
}

// levelSkilHero holds records instead of ints, so it cannot have a row in kSavedIntArrays and is
// restored here, with the same rule that surplus entries are ignored.
void GameManager::RestoreSkillLevels(std::span<const LevelSkillHeroes> stored) {
    if (stored.size() != levelSkilHero.size())
        LogLengthMismatch("levelSkilHero", stored.size(), levelSkilHero.size());
    for (size_t i = 0; i < levelSkilHero.size(); ++i)
        levelSkilHero[i] = i < stored.size() ? stored[i] : LevelSkillHeroes{};
}

// Returns saved and session state to that of a new game, whatever it held before, so it works at
// start-up and again later. DataController's lists are not touched; they have their own reset.
// Static initializers in other files cannot rely on this having run, since C++ does not fix the
// order between files.
void GameManager::ResetToDefaults() {
    for (const auto& f : kSavedInts) *f.value = f.defaultValue;
    for (const auto& f : kSavedIntArrays) std::copy(f.defaults.begin(), f.defaults.end(), f.values.begin());
    // Skill levels sit outside both tables, so the loops above miss them.
    levelSkilHero.fill(LevelSkillHeroes{1, 1, 1, 1});

    stage = 0;
    coinInStage = 0;
    diamondInStage = 0;
    idTotem = kNoTotem;
    BonusGift = 0;
    TutorialNoSave = 0;
    countBonusSignIn = 0;
    SoulDrop.fill(0);
    AllEnemy.clear();
    idItemUpgrade.clear();
    idItemDrop.clear();
    isMSGamePlay = false;
    isStop = false;
    isDragon = false;

    // The castle stats are single floats and the hero stats arrays, hence the chained assignment
    // here and a fill for each array.
    DefCastle = AtkCastle = HPCastle = DodgeCastle = RepelCastle = 0;
    AtkHeroes.fill(0);
    CritHeroes.fill(0);
    DesArmorHeroes.fill(0);
    ArmorPenetrationHeroes.fill(0);
}

namespace {
// Runs after every definition above (same file, in order), before main.
[[maybe_unused]] const bool kDefaultsApplied = (GameManager::ResetToDefaults(), true);
}  // namespace
