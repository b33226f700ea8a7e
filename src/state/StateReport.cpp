#include "state/StateReport.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "state/DataController.h"
#include "state/GameManager.h"

using json = nlohmann::ordered_json;

namespace {

double Num(float v) {
    const std::string text = fmt::format("{}", v);
    double d = v;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

template <typename Array>
json FloatArray(const Array& a) {
    json out = json::array();
    for (float v : a) out.push_back(Num(v));
    return out;
}

json Item(const ItemController& i) {
    return {
        {"ItemID", i.ItemID}, {"TypeOfItem", i.TypeOfItem}, {"LevelItem", i.LevelItem}, {"isUse", i.isUse}};
}

json GameManagerJson() {
    json gm = json::object();
    for (const auto& f : GameManager::SavedInts()) gm[f.name] = *f.value;
    for (const auto& f : GameManager::SavedIntArrays())
        gm[f.name] = std::vector<int>(f.values.begin(), f.values.end());
    json skills = json::array();
    for (const auto& s : GameManager::levelSkilHero)
        skills.push_back({{"x", Num(s.x)}, {"y", Num(s.y)}, {"z", Num(s.z)}, {"w", Num(s.w)}});
    gm["levelSkilHero"] = std::move(skills);

    gm["stage"] = GameManager::stage;
    gm["coinInStage"] = GameManager::coinInStage;
    gm["diamondInStage"] = GameManager::diamondInStage;
    gm["idTotem"] = GameManager::idTotem;
    gm["BonusGift"] = GameManager::BonusGift;
    gm["TutorialNoSave"] = GameManager::TutorialNoSave;
    gm["countBonusSignIn"] = GameManager::countBonusSignIn;
    gm["SoulDrop"] = GameManager::SoulDrop;
    json enemies = json::array();
    for (const auto& e : GameManager::AllEnemy) {
        if (GameObject* obj = e.Get())
            enemies.push_back(obj->name);
        else
            enemies.push_back(nullptr);
    }
    gm["AllEnemy"] = std::move(enemies);
    gm["idItemUpgrade"] = GameManager::idItemUpgrade;
    gm["idItemDrop"] = GameManager::idItemDrop;
    gm["isMSGamePlay"] = GameManager::isMSGamePlay;
    gm["isStop"] = GameManager::isStop;
    gm["isDragon"] = GameManager::isDragon;

    gm["DefCastle"] = Num(GameManager::DefCastle);
    gm["AtkCastle"] = Num(GameManager::AtkCastle);
    gm["HPCastle"] = Num(GameManager::HPCastle);
    gm["DodgeCastle"] = Num(GameManager::DodgeCastle);
    gm["RepelCastle"] = Num(GameManager::RepelCastle);
    gm["AtkHeroes"] = FloatArray(GameManager::AtkHeroes);
    gm["CritHeroes"] = FloatArray(GameManager::CritHeroes);
    gm["DesArmorHeroes"] = FloatArray(GameManager::DesArmorHeroes);
    gm["ArmorPenetrationHeroes"] = FloatArray(GameManager::ArmorPenetrationHeroes);
    return gm;
}

json DataControllerJson() {
    json bags = json::array();
    for (const auto& b : DataController::HeroesBag)
        bags.push_back({{"BagID", b.BagID},
                        {"IDItem1", b.IDItem1},
                        {"IDItem2", b.IDItem2},
                        {"IDItem3", b.IDItem3},
                        {"IDItem4", b.IDItem4},
                        {"IDItem5", b.IDItem5},
                        {"IDItem6", b.IDItem6}});
    json items = json::array();
    for (const auto& i : DataController::Items) items.push_back(Item(i));
    json owned = json::array();
    for (const auto& i : DataController::ItemBags) owned.push_back(Item(i));
    json dc = json::object();
    dc["HeroesBag"] = std::move(bags);
    dc["Items"] = std::move(items);
    dc["ItemBags"] = std::move(owned);
    return dc;
}

}  // namespace

namespace StateReport {

std::string ToJson() {
    json doc = json::object();
    doc["GameManager"] = GameManagerJson();
    doc["DataController"] = DataControllerJson();
    return doc.dump();
}

}  // namespace StateReport
