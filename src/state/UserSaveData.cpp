#include "state/UserSaveData.h"

#include <nlohmann/json.hpp>

#include "state/DataController.h"
#include "state/GameManager.h"

using ordered_json = nlohmann::ordered_json;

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
const char* const kArrays[] = {"levelHero", "levelStarHero", "levelTalent", "levelTotem", "soulStone",
                               "allHeroBattle", "receive", "progressMission", "BonusSignIn", "MonthCardBonus",
                               "countDayMonthCard", "key_Pack", "key_star"};

ordered_json Item(const ItemController& i) {
    return ordered_json{{"ItemID", i.ItemID}, {"TypeOfItem", i.TypeOfItem}, {"LevelItem", i.LevelItem}, {"isUse", i.isUse}};
}

ordered_json Items(const std::vector<ItemController>& list) {
    ordered_json a = ordered_json::array();
    for (const auto& i : list) a.push_back(Item(i));
    return a;
}

bool IsInt(const ordered_json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

bool ReadInt(const ordered_json& obj, const char* name, int& out, std::string& error) {
    auto it = obj.find(name);
    if (it == obj.end() || !IsInt(*it)) {
        error = std::string("member \"") + name + "\" is missing or not an integer";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadItems(const ordered_json& root, const char* name, std::vector<ItemController>& out, std::string& error) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
        error = std::string("member \"") + name + "\" is missing or not an array";
        return false;
    }
    for (const auto& e : *it) {
        ItemController i;
        if (!e.is_object() || !ReadInt(e, "ItemID", i.ItemID, error) || !ReadInt(e, "TypeOfItem", i.TypeOfItem, error) ||
            !ReadInt(e, "LevelItem", i.LevelItem, error) || !ReadInt(e, "isUse", i.isUse, error)) {
            error = std::string("an entry of \"") + name + "\" is malformed";
            return false;
        }
        out.push_back(i);
    }
    return true;
}

bool IsNumber(const ordered_json& v) { return v.is_number(); }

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
    for (const auto& s : GameManager::levelSkilHero) {
        const LevelSkillHero h(s);
        skills.push_back(ordered_json{{"x", h.x}, {"y", h.y}, {"z", h.z}, {"w", h.w}});
    }
    r["levelSkilHero"] = std::move(skills);
    ordered_json bags = ordered_json::array();
    for (const auto& b : DataController::HeroesBag)
        bags.push_back(ordered_json{{"BagID", b.BagID},     {"IDItem1", b.IDItem1}, {"IDItem2", b.IDItem2},
                                    {"IDItem3", b.IDItem3}, {"IDItem4", b.IDItem4}, {"IDItem5", b.IDItem5},
                                    {"IDItem6", b.IDItem6}});
    r["heroesBag"] = std::move(bags);
    r["ItemBags"] = Items(DataController::ItemBags);
    r["Items"] = Items(DataController::Items);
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
    for (size_t i = 0; i < std::size(kInts); ++i)
        if (!ReadInt(root, kInts[i].member, ints[i], error)) return false;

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
            if (!IsInt(v)) {
                error = std::string("member \"") + name + "\" holds a non-integer";
                return false;
            }
            values.push_back(v.get<int>());
        }
        arrays.push_back(std::move(values));
    }

    auto skillsIt = root.find("levelSkilHero");
    if (skillsIt == root.end() || !skillsIt->is_array() || skillsIt->size() != GameManager::levelSkilHero.size()) {
        error = "member \"levelSkilHero\" is missing or has the wrong length";
        return false;
    }
    std::vector<LevelSkillHeroes> skills;
    for (const auto& s : *skillsIt) {
        if (!s.is_object()) {
            error = "an entry of \"levelSkilHero\" is malformed";
            return false;
        }
        float v[4];
        const char* names[4] = {"x", "y", "z", "w"};
        for (int k = 0; k < 4; ++k) {
            auto it = s.find(names[k]);
            if (it == s.end() || !IsNumber(*it)) {
                error = "an entry of \"levelSkilHero\" is malformed";
                return false;
            }
            v[k] = it->get<float>();
        }
        skills.push_back(LevelSkillHero(v[0], v[1], v[2], v[3]).ConvertToVector4());
    }

    std::vector<::HeroesBag> bags;
    auto bagsIt = root.find("heroesBag");
    if (bagsIt == root.end() || !bagsIt->is_array()) {
        error = "member \"heroesBag\" is missing or not an array";
        return false;
    }
    for (const auto& e : *bagsIt) {
        ::HeroesBag b;
        if (!e.is_object() || !ReadInt(e, "BagID", b.BagID, error) || !ReadInt(e, "IDItem1", b.IDItem1, error) ||
            !ReadInt(e, "IDItem2", b.IDItem2, error) || !ReadInt(e, "IDItem3", b.IDItem3, error) ||
            !ReadInt(e, "IDItem4", b.IDItem4, error) || !ReadInt(e, "IDItem5", b.IDItem5, error) ||
            !ReadInt(e, "IDItem6", b.IDItem6, error)) {
            error = "an entry of \"heroesBag\" is malformed";
            return false;
        }
        bags.push_back(b);
    }
    std::vector<ItemController> itemBags, items;
    if (!ReadItems(root, "ItemBags", itemBags, error) || !ReadItems(root, "Items", items, error)) return false;

    for (size_t i = 0; i < std::size(kInts); ++i) *kInts[i].field = ints[i];
    for (size_t i = 0; i < std::size(kArrays); ++i) {
        const auto* f = GameManager::FindIntArray(kArrays[i]);
        std::copy(arrays[i].begin(), arrays[i].end(), f->values.begin());
    }
    for (size_t i = 0; i < skills.size(); ++i) GameManager::levelSkilHero[i] = skills[i];
    DataController::HeroesBag = std::move(bags);
    DataController::ItemBags = std::move(itemBags);
    DataController::Items = std::move(items);
    return true;
}

}  // namespace UserSaveData
