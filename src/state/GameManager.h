#pragma once
// The process-wide progress store: saved progress, what one scene hands to the next, the
// battle statistics of the current team and a few fixed content tables. Every screen reads
// and writes these fields directly; nothing else passes between scenes.
//
// Fixed-length arrays are std::array, so an index inside the documented range is always
// valid. Loading (SaveGameController) and the cloud restore write stored arrays through
// RestoreIntArray / RestoreSkillLevels, which keep the default length: a shorter stored array
// fills a prefix and the rest keep their defaults, a longer one is cut.
//
// Every field takes its default when the process starts (before main); ResetToDefaults()
// puts them back for tests. Do not read these fields from other static initialisers.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "state/Records.h"

class GameObject;

struct GameManager {
    static constexpr int kHeroCount = 11;
    static constexpr int kTalentCount = 16;
    static constexpr int kTotemCount = 6;
    static constexpr int kTeamSlots = 4;
    static constexpr int kMissionTypes = 4;
    static constexpr int kSignInDays = 14;
    static constexpr int kMonthCards = 2;
    static constexpr int kPacks = 2;
    static constexpr int kNormalStages = 120;
    static constexpr int kItemTypes = 35;
    static constexpr int kSkillsPerHero = 3;
    static constexpr int kNoTotem = 6;  // idTotem outside a battle or before the draw
    static constexpr int kGoblinMineStage = 120;

    // ---- Saved (key = field name). Defaults in brackets.
    static int rate;              // [0] 1 once the player chose to rate the game
    static int Tutorial;          // [0] tutorial stage: 0..6, 10 map tutorial done, 11 after its reward
    static int countStart;        // [0] 1 once the first-run set-up has run
    static int key_sound;         // [1] 1 = sound on, anything else mutes
    static int key_stage;         // [0] normal stages cleared = furthest unlocked stage id (0..120)
    static int key_stageDragon;   // [0] next Dragon island stage (0..100)
    static int totalCoin;         // [5000]
    static int totalDiamond;      // [200]
    static int totalStars;        // [0] stars available for talents
    static int levelCastle;       // [1] 1..100
    static int countListItem;     // [0] ItemID of the next new item
    static int _saveDay;          // [0] day of the year of the last daily refresh
    static int countGolbin;       // [0] goblin mine attempts today
    static int countResetDragon;  // [0] Dragon island resets bought
    static int _saveDate;         // [0] day number (CalendarDay) of the last daily refresh

    static std::array<int, kHeroCount> levelHero;           // [1, 0 x10] 0 = locked
    static std::array<int, kHeroCount> levelStarHero;       // [1 x11] stars 1..5
    static std::array<int, kTalentCount> levelTalent;       // [0 x16] 0..5
    static std::array<int, kTotemCount> levelTotem;         // [1 x6] 1..5
    static std::array<int, kHeroCount> soulStone;           // [7, 0 x10]
    static std::array<int, kTeamSlots> allHeroBattle;       // [-1 x4] hero index per slot
    static std::array<int, kMissionTypes> receive;          // [0 x4] rewards claimed per type
    static std::array<int, kMissionTypes> progressMission;  // [0 x4]
    static std::array<int, kSignInDays> BonusSignIn;        // [0 x14] 0 not due, 1 claimable, 2 claimed
    static std::array<int, kMonthCards> MonthCardBonus;     // [0 x2] day of the year bought
    static std::array<int, kMonthCards> countDayMonthCard;  // [0 x2] day of the year of the last claim
    // Day numbers beside the two above, so a card's 30 days and its once-a-day claim hold
    // across years and against a clock set back (CalendarDay::Effective reads each pair).
    static std::array<int, kMonthCards> MonthCardDate;       // [0 x2] day number bought
    static std::array<int, kMonthCards> countDateMonthCard;  // [0 x2] day number of the last claim
    static std::array<int, kPacks> key_Pack;                // [0 x2] 1 once bought
    static std::array<int, kNormalStages> key_star;         // [0 x120] best stars per stage
    static std::array<LevelSkillHeroes, kHeroCount> levelSkilHero;  // [(1, 1, 1, 1) x11]

    // ---- Run-time hand-over, never saved.
    static int stage;             // [0] stage to play: 0..119, 120 goblin mine, or a Dragon id
    static int coinInStage;       // [0]
    static int diamondInStage;    // [0]
    static int idTotem;           // [6] 0..5 in battle, 6 none
    static int BonusGift;         // [0] pending video gift: 1 = 35 diamonds, 0 = 2 soul stones
    static int TutorialNoSave;    // [0] step inside the current tutorial stage
    static int countBonusSignIn;  // [0] 1 once the sign-in panel opened by itself this run
    static std::array<int, kHeroCount> SoulDrop;   // [0 x11] soul stones dropped this battle
    static std::vector<Ref<GameObject>> AllEnemy;  // every enemy spawned this battle (dead ones stay)
    static std::vector<int> idItemUpgrade;         // ItemIDs ticked as upgrade material
    static std::vector<int> idItemDrop;            // TypeOfItem of each item dropped this battle
    static bool isMSGamePlay;                      // [false]
    static bool isStop;                            // [false] the battle has ended
    static bool isDragon;                          // [false] a Dragon island stage is being played

    // ---- Battle statistics of the team, computed by the battle loader. All 0 by default.
    static float DefCastle;
    static float AtkCastle;
    static float HPCastle;
    static float DodgeCastle;
    static float RepelCastle;
    static std::array<float, kHeroCount> AtkHeroes;
    static std::array<float, kHeroCount> CritHeroes;
    static std::array<float, kHeroCount> DesArmorHeroes;
    static std::array<float, kHeroCount> ArmorPenetrationHeroes;

    // ---- Fixed content.
    /// Percent granted by totem t at level L (1..5): InfoTotem[t][L - 1].
    static constexpr std::array<std::array<int, 5>, kTotemCount> InfoTotem{{
        {20, 40, 60, 70, 100},    // energy (MP) gained
        {10, 15, 20, 25, 30},     // speed of castle and heroes
        {50, 75, 100, 125, 150},  // gold dropped
        {5, 10, 15, 20, 25},      // attack of castle and heroes
        {30, 45, 60, 75, 90},     // armor of castle
        {6, 12, 18, 24, 30},      // armor penetration of castle, crit chance of heroes
    }};
    /// Value of talent i at level L (0..5): InfoTalent[i][L]. Talent 4 is flat hit points.
    static constexpr std::array<std::array<int, 6>, kTalentCount> InfoTalent{{
        {0, 10, 15, 20, 25, 30},                // Power Shot
        {0, 4, 9, 15, 22, 30},                  // Fatal Shot
        {0, 4, 9, 15, 22, 30},                  // Armor Shot
        {0, 5, 10, 15, 20, 25},                 // Super Shot
        {0, 5000, 10000, 20000, 30000, 50000},  // Strong HP
        {0, 5, 10, 15, 20, 25},                 // Strong Defense
        {0, 4, 9, 15, 22, 30},                  // Immune Injur
        {0, 5, 10, 15, 20, 25},                 // Nature protection
        {0, 5, 10, 15, 20, 25},                 // Heroes Strength
        {0, 4, 9, 15, 22, 30},                  // Heroes Accurate
        {0, 4, 9, 15, 22, 30},                  // Heroes Armor
        {0, 5, 10, 15, 20, 25},                 // Heroes Fast
        {0, 25, 40, 55, 70, 85},                // Robert
        {0, 20, 30, 40, 50, 60},                // Quick cooling
        {0, 10, 20, 30, 40, 50},                // Energy Recovery
        {0, 10, 20, 30, 40, 50},                // Fortune
    }};
    /// Sprite key of each totem, in totem order.
    static constexpr std::array<const char*, kTotemCount> nameSpriteTotem{
        "TotemEnergy", "TotemSpeed", "TotemGold", "TotemAttack", "TotemArmor", "TotemPenetration"};
    /// Head sprite key by hero index.
    static constexpr std::array<const char*, kHeroCount> nameIconHr{
        "SylwynHead",   "BrontelHead",   "KorvakHead",  "LunaraNightshadeHead", "KensharHead", "PandaHead",
        "CorsaireHead", "FrostelleHead", "ValorimHead", "DemonHunterHead",      "DrizkaHead"};
    /// Display name by hero index.
    static constexpr std::array<const char*, kHeroCount> nameHr{"Elf",     "Dwarf", "Hunter",  "Aasimar",
                                                                "Ukuhu",   "Panda", "Destiny", "Eilfyra",
                                                                "Eladrin", "Demon", "Dyrr"};
    /// Display name by equipment type (TypeOfItem).
    static const std::array<const char*, kItemTypes> nameWeapon;
    /// Effect text by equipment type; {0}, {1}, {2} are filled with the item's values.
    static const std::array<const char*, kItemTypes> desWeapon;
    /// Skill icon sprite key by hero index and skill number 0..2.
    static const std::array<std::array<const char*, kSkillsPerHero>, kHeroCount> nameSpriteSkill;
    /// Skill display name by hero index and skill number 0..2.
    static const std::array<std::array<const char*, kSkillsPerHero>, kHeroCount> nameSkill;

    /// One saved integer: its key (= field name), the field and its default.
    struct IntField {
        const char* name;
        int* value;
        int defaultValue;
    };
    /// One saved int array: its key, the field and its default contents (same length).
    struct IntArrayField {
        const char* name;
        std::span<int> values;
        std::span<const int> defaults;
    };
    /// The saved integers, "rate" to "countResetDragon", then "_saveDate", in save order.
    static std::span<const IntField> SavedInts();
    /// The saved int arrays, "levelHero" to "key_star", then the month cards' day numbers.
    static std::span<const IntArrayField> SavedIntArrays();
    /// The saved int array of that name, or nullptr.
    static const IntArrayField* FindIntArray(std::string_view name);

    /// Writes `stored` into the array keeping its length: a shorter `stored` fills a prefix
    /// and the rest take the default, a longer one is cut; either case logs one line.
    static void RestoreIntArray(const IntArrayField& field, std::span<const int> stored);
    /// As RestoreIntArray, for the eleven skill-level records.
    static void RestoreSkillLevels(std::span<const LevelSkillHeroes> stored);

    /// Every field back to its default (the state of a fresh process).
    static void ResetToDefaults();
};
