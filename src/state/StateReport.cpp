/*
 * Turns the live game state and the current screen into two compact JSON texts. ToJson gathers
 * GameManager and DataController through helpers that each build one part, with RecordJson
 * converting the records and the floats. UiJson is independent of it and draws on the UI journal
 * and the click areas. Both build a new document at each call, so a report shows the values as
 * they stand at that moment.
 */
#include "state/StateReport.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/UiPicking.h"
#include "engine/ui/UiJournal.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/RecordJson.h"

using json = RecordJson::Json;

namespace {

double Num(float v) {
    return RecordJson::Float(v);
}

template <typename Array>
json FloatArray(const Array& a) {
    // Created explicitly as an array so that an empty input gives [] and not null.
    json out = json::array();
    for (float v : a) out.push_back(Num(v));
    return out;
}

template <typename T>
json List(const std::vector<T>& records) {
    json out = json::array();
    for (const T& r : records) out.push_back(RecordJson::ToJson(r));
    return out;
}

json GameManagerJson() {
    json gm = json::object();
    // These names come from the same tables that saving and loading walk, so a field added there
    // appears here without further work; the fields assigned one by one below have to be added by
    // hand.
    for (const auto& f : GameManager::SavedInts()) gm[f.name] = *f.value;
    for (const auto& f : GameManager::SavedIntArrays())
        gm[f.name] = std::vector<int>(f.values.begin(), f.values.end());
    json skills = json::array();
    for (const auto& s : GameManager::levelSkilHero) skills.push_back(RecordJson::ToJson(s));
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
        // A destroyed enemy still takes its place, so the array keeps the length and order of
        // AllEnemy: with the second of three gone, the result is a name, null, a name.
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
    json dc = json::object();
    dc["HeroesBag"] = List(DataController::HeroesBag);
    dc["Items"] = List(DataController::Items);
    dc["ItemBags"] = List(DataController::ItemBags);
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

// Dumped without indentation and with non-ASCII characters left as they are; an invalid UTF-8
// sequence comes out as the replacement character, where the default handler would throw.
std::string UiJson() {
    json ui = json::object();
    ui["panels"] = UiJournal::OpenPanels();
    json tappable = json::array();
    for (const ClickArea* a : UiPicking::Tappable()) tappable.push_back(a->gameObject().name);
    ui["tappable"] = std::move(tappable);
    ui["notices"] = UiJournal::Notices();
    // Texts come from the game and the player's data: never let a bad byte stop the report.
    return ui.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace StateReport
