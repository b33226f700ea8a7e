/*
 * Registers the chest, item purchase, mission and sign-in screens and hands the tutorial its
 * actions for the chest screens. TutorialSteps thus works on plain Behaviours and needs no
 * knowledge of the chest classes.
 */
#include "meta/chest/ChestModule.h"

#include "meta/chest/BonusChestController.h"
#include "meta/chest/ChestPrefabs.h"
#include "meta/chest/SystemChestController.h"
#include "meta/mission/MissionPrefabs.h"
#include "meta/signin/SignInPrefabs.h"
#include "meta/tutorial/TutorialSteps.h"

namespace ChestModule {

namespace {
// What the tutorial hand does on the chest's screens (the free chest's steps).
void InstallTutorialActions() {
    // Each action casts the Behaviour it is given and does nothing when the type does not match.
    // The 0 passed to checkChest is kDrawOne, the draw that is free at the tutorial's chest step.
    TutorialSteps::SetChestActions({
        .isPanel = [](Behaviour& b) { return dynamic_cast<SystemChestController*>(&b) != nullptr; },
        .isReward = [](Behaviour& b) { return dynamic_cast<BonusChestController*>(&b) != nullptr; },
        .drawOne =
            [](Behaviour& b) {
                if (auto* p = dynamic_cast<SystemChestController*>(&b)) p->checkChest(0);
            },
        .closePanel =
            [](Behaviour& b) {
                if (auto* p = dynamic_cast<SystemChestController*>(&b)) p->OnclickClose();
            },
        .closeReward =
            [](Behaviour& b) {
                if (auto* v = dynamic_cast<BonusChestController*>(&b)) v->OnclickOK();
            },
    });
}
}  // namespace

void RegisterPrefabs() {
    ChestPrefabs::RegisterChestPanel();
    ChestPrefabs::RegisterGetItem();
    MissionPrefabs::Register();
    SignInPrefabs::Register();
    InstallTutorialActions();
}

}  // namespace ChestModule
