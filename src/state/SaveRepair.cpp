/*
 * Pulls loaded values in GameManager and DataController back within fixed bounds, in place, and
 * counts what it changed. Repair runs three passes: day numbers first, uncounted, then numeric
 * values and the team, then equipment. The last two each fill a tally, and a tally that is not
 * empty becomes one log line. The equipment pass can end in SettleWearing, which also works when
 * called alone and takes the hero slots as the truth, deriving the items' worn marks from them.
 */
#include "state/SaveRepair.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "state/CalendarDay.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {

// Documented bounds of the saved values (the progress store's field table).
constexpr int kMaxCastleLevel = 100;
constexpr int kMaxHeroLevel = 100;
constexpr int kMinStars = 1;
constexpr int kMaxStars = 5;
constexpr int kMaxTalentLevel = 5;
constexpr int kMinTotemLevel = 1;
constexpr int kMaxTotemLevel = 5;
constexpr int kMaxStageStars = 3;
constexpr int kMaxDragonStep = 100;
constexpr float kMinSkillLevel = 1;
constexpr float kMaxSkillLevel = 50;
constexpr int kNoHero = -1;

// A save from before the day numbers (or one whose days of the year an older game moved on)
// gets them from its days of the year, as the latest such days not after today. Not a repair:
// nothing is logged or counted.
void DeriveDayNumbers() {
    const LocalDateTime now = Services::Device().Now();
    const int today = CalendarDay::FromDate(now.year, now.month, now.day);
    // Today is captured once, so every stored day is judged against the same date; the result
    // overwrites the day number through the reference.
    auto derive = [today](int dayOfYear, int& dayNumber) {
        dayNumber = CalendarDay::Effective(dayOfYear, dayNumber, today);
    };
    derive(GameManager::_saveDay, GameManager::_saveDate);
    for (int i = 0; i < GameManager::kMonthCards; ++i) {
        derive(GameManager::MonthCardBonus[i], GameManager::MonthCardDate[i]);
        derive(GameManager::countDayMonthCard[i], GameManager::countDateMonthCard[i]);
    }
}

// Counts every single correction but keeps each field name once: two heroes above the level limit
// give a count of 2 and the one name levelHero.
struct Changes {
    int count = 0;
    std::set<std::string> fields;
    void Note(const char* field) {
        ++count;
        fields.insert(field);
    }
};

void Clamp(int& value, int lo, int hi, const char* field, Changes& c) {
    const int fixed = std::clamp(value, lo, hi);
    if (fixed == value) return;
    value = fixed;
    c.Note(field);
}

void ClampAll(std::span<int> values, int lo, int hi, const char* field, Changes& c) {
    for (int& v : values) Clamp(v, lo, hi, field, c);
}

void ClampSkill(float& level, Changes& c) {
    // A NaN would pass through std::clamp unchanged because its comparisons are false, so a level
    // that is not finite becomes 1. Infinity therefore gives 1 and not 50, while a finite 73 gives
    // 50.
    const float fixed =
        std::isfinite(level) ? std::clamp(level, kMinSkillLevel, kMaxSkillLevel) : kMinSkillLevel;
    if (fixed == level) return;
    level = fixed;
    c.Note("levelSkilHero");
}

// A team slot holds an unlocked hero at most once, or nobody.
void RepairTeam(Changes& c) {
    std::set<int> seen;
    for (int& h : GameManager::allHeroBattle) {
        if (h == kNoHero) continue;
        // The range test must come first, since it guards the levelHero index. With slots 2, 2, -1
        // and hero 2 unlocked, the first slot keeps the hero and the second becomes -1.
        const bool valid =
            h >= 0 && h < GameManager::kHeroCount && GameManager::levelHero[h] > 0 && !seen.count(h);
        if (valid) {
            seen.insert(h);
            continue;
        }
        h = kNoHero;
        c.Note("allHeroBattle");
    }
}

void RepairValues(Changes& c) {
    Clamp(GameManager::levelCastle, 1, kMaxCastleLevel, "levelCastle", c);
    Clamp(GameManager::key_stage, 0, GameManager::kNormalStages, "key_stage", c);
    Clamp(GameManager::key_stageDragon, 0, kMaxDragonStep, "key_stageDragon", c);
    ClampAll(GameManager::levelHero, 0, kMaxHeroLevel, "levelHero", c);
    ClampAll(GameManager::levelStarHero, kMinStars, kMaxStars, "levelStarHero", c);
    ClampAll(GameManager::levelTalent, 0, kMaxTalentLevel, "levelTalent", c);
    ClampAll(GameManager::levelTotem, kMinTotemLevel, kMaxTotemLevel, "levelTotem", c);
    ClampAll(GameManager::key_star, 0, kMaxStageStars, "key_star", c);
    RepairTeam(c);
    for (auto& s : GameManager::levelSkilHero) {
        ClampSkill(s.x, c);
        ClampSkill(s.y, c);
        ClampSkill(s.z, c);
        // No range is applied here: a finite value of any size stays, and only NaN or infinity is
        // replaced.
        if (!std::isfinite(s.w)) {
            s.w = 1;
            c.Note("levelSkilHero");
        }
    }
}

struct EquipmentChanges {
    int addedBags = 0, addedTypes = 0, renumbered = 0, clearedSlots = 0, settledMarks = 0;
    int Total() const { return addedBags + addedTypes + renumbered + clearedSlots + settledMarks; }
};

// Item ids are unique and below countListItem: a second item with an id gets a new one (it
// was not the one the slots meant, so it is not worn).
void RepairItemIds(EquipmentChanges& e) {
    // Starts at the counter or one above the highest id in use, whichever is larger, so a new id
    // cannot meet one further down the list. Ids 4, 4, 7 with a counter of 6 start at 8: the
    // second 4 becomes 8 and the counter ends at 9.
    int next = GameManager::countListItem;
    for (const auto& item : DataController::ItemBags) next = std::max(next, item.ItemID + 1);
    std::set<int> seen;
    for (auto& item : DataController::ItemBags) {
        if (seen.insert(item.ItemID).second) continue;
        item.ItemID = next++;
        item.isUse = 0;
        seen.insert(item.ItemID);
        ++e.renumbered;
    }
    // Written back even when nothing was renumbered, which lifts a counter that lagged behind the
    // ids; that alone is not counted as a change.
    GameManager::countListItem = next;
}

void RepairEquipment(const SaveRepair::Trust& trust, EquipmentChanges& e) {
    RepairItemIds(e);
    // The lists exist only once the first-run set-up has made them.
    if (GameManager::countStart == 0) return;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        if (DataController::GetListBagByIDHero(h)) continue;
        DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
        ++e.addedBags;
    }
    for (int t = 0; t < GameManager::kItemTypes; ++t) {
        if (DataController::GetInfoItemByType(t)) continue;
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
        ++e.addedTypes;
    }
    // The records added above stay in this case; only the slot clearing and the worn marks need
    // the full item list.
    if (!trust.ownedItemsComplete) return;
    for (auto& bag : DataController::HeroesBag) {
        for (int s = 0; s < HeroesBag::kSlotCount; ++s) {
            int& id = bag.Slot(s);
            if (id == -1 || DataController::GetListItemBagByID(id)) continue;
            id = -1;
            ++e.clearedSlots;
        }
    }
    e.settledMarks = SaveRepair::SettleWearing();
}

}  // namespace

namespace SaveRepair {

int Repair(const Trust& trust) {
    DeriveDayNumbers();
    Changes values;
    RepairValues(values);
    if (values.count > 0) {
        std::string names;
        for (const auto& f : values.fields) names += (names.empty() ? "" : ", ") + f;
        Log::Warn("saved progress held {} values out of bounds ({}); they were brought within them",
                  values.count, names);
    }
    EquipmentChanges e;
    RepairEquipment(trust, e);
    if (e.Total() > 0)
        Log::Warn(
            "saved equipment was incomplete: added {} hero slot records and {} catalogue records, gave {} "
            "items "
            "sharing an id a new one, emptied {} slots holding missing items, set {} worn marks or slots "
            "right",
            e.addedBags, e.addedTypes, e.renumbered, e.clearedSlots, e.settledMarks);
    return values.count + e.Total();
}

int SettleWearing() {
    int changed = 0;
    std::vector<int> worn;
    for (HeroesBag& bag : DataController::HeroesBag)
        for (int k = 0; k < HeroesBag::kSlotCount; ++k) {
            int& id = bag.Slot(k);
            if (id == -1) continue;
            // The first slot in list order keeps the item. If id 7 stands in the slots of two
            // heroes, the later slot becomes -1, which counts 1, and an item 7 with isUse 0 then
            // becomes 1, which makes 2.
            if (std::find(worn.begin(), worn.end(), id) != worn.end()) {
                id = -1;
                ++changed;
            } else {
                worn.push_back(id);
            }
        }
    for (ItemController& item : DataController::ItemBags) {
        // Worked out afresh from the slots gathered above, so that loop must finish first; a
        // stored mark other than 0 or 1 is brought to one of them as well.
        const int isUse = std::find(worn.begin(), worn.end(), item.ItemID) != worn.end() ? 1 : 0;
        if (item.isUse == isUse) continue;
        item.isUse = isUse;
        ++changed;
    }
    return changed;
}

}  // namespace SaveRepair
