#include "state/UserSaveData.h"

#include <algorithm>

#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/RecordJson.h"
#include "state/SaveRepair.h"

using ordered_json = RecordJson::Json;

namespace {

// Integer members in record order, with the store field each carries.
struct IntMember {
    const char* member;
    int* field;
};
const IntMember kInts[] = {
    {"Tutorial", &GameManager::Tutorial},
    {"countStart", &GameManager::countStart},
    {"key_sound", &GameManager::key_sound},
    {"key_stage", &GameManager::key_stage},
    {"key_stageDragon", &GameManager::key_stageDragon},
    {"totalCoin", &GameManager::totalCoin},
    {"totalDiamond", &GameManager::totalDiamond},
    {"totalStars", &GameManager::totalStars},
    {"levelCastle", &GameManager::levelCastle},
    {"countListItem", &GameManager::countListItem},
    {"_saveDay", &GameManager::_saveDay},
    {"countGolbin", &GameManager::countGolbin},
    {"countDragon", &GameManager::countResetDragon},
};

// Array members in record order; each has the same name as its store field.
const char* const kArrays[] = {"levelHero",   "levelStarHero",  "levelTalent",       "levelTotem",
                               "soulStone",   "allHeroBattle",  "receive",           "progressMission",
                               "BonusSignIn", "MonthCardBonus", "countDayMonthCard", "key_Pack",
                               "key_star"};

// The day numbers beside the day-of-year fields. A newer member: the save server and older
// games ignore members they do not know, and a record without them restores them as 0, which
// the rules read from the day-of-year fields (CalendarDay::Effective).
const char* const kDateInt = "_saveDate";
const char* const kDateArrays[] = {"MonthCardDate", "countDateMonthCard"};

template <typename T>
ordered_json List(const std::vector<T>& records) {
    ordered_json a = ordered_json::array();
    for (const T& r : records) a.push_back(RecordJson::ToJson(r));
    return a;
}

// The array member `name` read record by record with `read`; false (with `error`) if any is bad.
template <typename T, typename Read>
bool ReadList(const ordered_json& root, const char* name, Read read, std::vector<T>& out,
              std::string& error) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
        error = std::string("member \"") + name + "\" is missing or not an array";
        return false;
    }
    for (const auto& e : *it) {
        std::optional<T> r = read(e);
        if (!r) {
            error = std::string("an entry of \"") + name + "\" is malformed";
            return false;
        }
        out.push_back(*r);
    }
    return true;
}

// The optional day numbers: absent or unreadable ones become 0 (read from the days of the year).
void RestoreDates(const ordered_json& root) {
    GameManager::_saveDate = RecordJson::ReadInt(root, kDateInt).value_or(0);
    for (const char* name : kDateArrays) {
        const auto* f = GameManager::FindIntArray(name);
        std::fill(f->values.begin(), f->values.end(), 0);
        auto it = root.find(name);
        if (it == root.end() || !it->is_array() || it->size() != f->values.size()) continue;
        for (size_t i = 0; i < f->values.size(); ++i) f->values[i] = RecordJson::AsInt((*it)[i]).value_or(0);
    }
}

}  // namespace

namespace UserSaveData {

std::string Build() {
    ordered_json r = ordered_json::object();
    for (const auto& m : kInts) r[m.member] = *m.field;
    for (const char* name : kArrays) {
        const auto* f = GameManager::FindIntArray(name);
        ordered_json a = ordered_json::array();
        for (int v : f->values) a.push_back(v);
        r[name] = std::move(a);
    }
    ordered_json skills = ordered_json::array();
    for (const auto& l : GameManager::levelSkilHero) skills.push_back(RecordJson::ToJson(l));
    r["levelSkilHero"] = std::move(skills);
    r["heroesBag"] = List(DataController::HeroesBag);
    r["ItemBags"] = List(DataController::ItemBags);
    r["Items"] = List(DataController::Items);
    r[kDateInt] = GameManager::_saveDate;
    for (const char* name : kDateArrays) {
        ordered_json a = ordered_json::array();
        for (int v : GameManager::FindIntArray(name)->values) a.push_back(v);
        r[name] = std::move(a);
    }
    return r.dump();
}

bool Restore(const std::string& json, std::string& error) {
    const ordered_json root = ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the record is not a JSON object";
        return false;
    }
    // Read everything first; the store changes only once all of it is good.
    int ints[std::size(kInts)];
    for (size_t i = 0; i < std::size(kInts); ++i) {
        const auto v = RecordJson::ReadInt(root, kInts[i].member);
        if (!v) {
            error = std::string("member \"") + kInts[i].member + "\" is missing or not an integer";
            return false;
        }
        ints[i] = *v;
    }

    std::vector<std::vector<int>> arrays;
    for (const char* name : kArrays) {
        const auto* f = GameManager::FindIntArray(name);
        auto it = root.find(name);
        if (it == root.end() || !it->is_array() || it->size() != f->values.size()) {
            error = std::string("member \"") + name + "\" is missing or has the wrong length";
            return false;
        }
        std::vector<int> values;
        for (const auto& v : *it) {
            const auto n = RecordJson::AsInt(v);
            if (!n) {
                error = std::string("member \"") + name + "\" holds a non-integer";
                return false;
            }
            values.push_back(*n);
        }
        arrays.push_back(std::move(values));
    }

    auto skillsIt = root.find("levelSkilHero");
    if (skillsIt == root.end() || !skillsIt->is_array() ||
        skillsIt->size() != GameManager::levelSkilHero.size()) {
        error = "member \"levelSkilHero\" is missing or has the wrong length";
        return false;
    }
    std::vector<LevelSkillHeroes> skills;
    std::vector<::HeroesBag> bags;
    std::vector<ItemController> itemBags, items;
    if (!ReadList(root, "levelSkilHero", RecordJson::ReadSkillLevels, skills, error) ||
        !ReadList(root, "heroesBag", RecordJson::ReadBag, bags, error) ||
        !ReadList(root, "ItemBags", RecordJson::ReadItem, itemBags, error) ||
        !ReadList(root, "Items", RecordJson::ReadItem, items, error))
        return false;

    for (size_t i = 0; i < std::size(kInts); ++i) *kInts[i].field = ints[i];
    for (size_t i = 0; i < std::size(kArrays); ++i) {
        const auto* f = GameManager::FindIntArray(kArrays[i]);
        std::copy(arrays[i].begin(), arrays[i].end(), f->values.begin());
    }
    for (size_t i = 0; i < skills.size(); ++i) GameManager::levelSkilHero[i] = skills[i];
    RestoreDates(root);
    DataController::HeroesBag = std::move(bags);
    DataController::ItemBags = std::move(itemBags);
    DataController::Items = std::move(items);
    // The same checks and repairs as a local load; every record of the lists was read.
    SaveRepair::Repair();
    return true;
}

}  // namespace UserSaveData
