#include "meta/tutorial/TutorialModule.h"

#include "battle/BattleModule.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "heroes/HeroesTutorial.h"
#include "meta/tutorial/TutorialController.h"
#include "meta/tutorial/TutorialPrefabs.h"
#include "services/MetaPanel.h"

namespace TutorialModule {
namespace {
constexpr float kBattleDepth = -0.5f;  // under pointMid, just in front of a panel opened there

void Aim(GameObject& hand, int arrowKind, Behaviour& target) {
    if (auto* c = hand.GetComponent<TutorialController>()) c->Aim(arrowKind, target);
}
}  // namespace

void RegisterPrefabs() {
    Resources::Register(TutorialPrefabs::kResource, TutorialPrefabs::Build);
    MetaPanel::SetTutorialHook(Aim);
    HeroesTutorial::SetRetargetHook(Aim);
    // The first battle's hand is on the first skill card, arrow on its right, at the depth of
    // the battle's panels (the HUD rides on the camera, far in front of world depth -2).
    BattleModule::SetTutorialHook([](GameObject& hand, UIGamePlayController& ui) {
        hand.transform().localPosition.z = kBattleDepth;
        Aim(hand, 0, ui);
        // The card's own tap casts the skill just as the hand's would, so the card keeps it.
        if (auto* c = hand.GetComponent<TutorialController>()) c->SetPointerOnly(true);
    });
}
}  // namespace TutorialModule
