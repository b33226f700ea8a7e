#include "battle/BattleAutoplay.h"

#include "battle/BattleHooks.h"
#include "battle/SystemLoseController.h"
#include "battle/SystemStartController.h"
#include "battle/SystemWinController.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "state/GameManager.h"

namespace {
template <typename T>
T* FindPanel(bool activeOnly = true) {
    for (const auto& obj : Engine::Objects()) {
        if (obj->isDestroying() || (activeOnly && !obj->activeInHierarchy())) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* Live(const Ref<T>& panel) {
    T* t = panel.Get();
    return t && !t->gameObject().isDestroying() && t->gameObject().activeInHierarchy() ? t : nullptr;
}
}  // namespace

void BattleAutoplay::Update() {
    UIGamePlayController* c = ui.Get();
    if (!c) return;
    // Searching every object each frame costs more than the rest of the battle, so each panel
    // is looked for only while it can be there: the start panel is opened by the battle's own
    // start step (before this first update) and never again; the result panels once the
    // battle has ended.
    if (!startLooked_) {
        startLooked_ = true;
        startPanel_ = FindPanel<SystemStartController>(false);
    }
    SystemStartController* start = Live(startPanel_);
    SystemWinController* win = start || !c->Ended() ? nullptr : FindPanel<SystemWinController>();
    SystemLoseController* lose = start || win || !c->Ended() ? nullptr : FindPanel<SystemLoseController>();
    if (!start && !win && !lose) {
        panelTime_ = 0;
        if (GameManager::isStop) return;
        for (int slot = 0; slot < 4; ++slot) {
            const int hero = GameManager::allHeroBattle[slot];
            if (hero < 0 || hero >= GameManager::kHeroCount) continue;
            BattleHeroCardBase* card = c->heroCards[static_cast<size_t>(slot)].Get();
            if (card && !card->IsReady()) continue;
            if (c->countMP >= UIGamePlayController::MPAllHeroes[static_cast<size_t>(hero)])
                c->checkUseSkill(slot);
        }
        return;
    }
    panelTime_ += Time::deltaTime;
    if (panelTime_ < kReadDelay) return;
    panelTime_ = 0;
    if (start)
        start->OnclickAttack();
    else if (win)
        win->OnclickHome();
    else if (lose)
        lose->OnclickHome();
}
