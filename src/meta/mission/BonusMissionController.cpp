/*
 * Keeps one mission row in step with the rules and turns a click on its button into a claim.
 * SetBonusCoinAndProgress copies a fresh MissionRow into the fields and texts, and the claim flag
 * then decides the button's look and whether it takes clicks. After a successful claim the panel
 * shows the reward, the row moves to its next step and the map's marker is recomputed.
 */
#include "meta/mission/BonusMissionController.h"

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/mission/MissionRules.h"
#include "meta/mission/SystemMissionController.h"
#include "services/AudioController.h"
#include "state/Progress.h"

namespace {
void SetText(const Ref<TextMesh>& mesh, const std::string& text) {
    if (TextMesh* t = mesh.Get()) t->text = text;
}
}  // namespace

void BonusMissionController::Start() {
    started_ = true;
    SetBonusCoinAndProgress();
}

void BonusMissionController::OnEnable() {
    // The fields are set by the builder after the component wakes; the first refresh is Start's.
    if (started_) SetBonusCoinAndProgress();
}

void BonusMissionController::SetBonusCoinAndProgress() {
    const MissionRules::MissionRow row =
        MissionRules::Row(Progress::Live(), ReadDataController::Service(), typeOfMission);
    _rewardData = row.row;
    allNumber = row.allNumber;
    Bonuscoin = row.Bonuscoin;
    claimable_ = row.claimable;
    finished_ = row.finished;
    SetText(textMeshReceive, row.button);
    SetText(textMeshProgress, row.progress);
    SetText(texhMeshCoin, row.reward);
    // Comes last because it reads claimable_ and allNumber, which were set above.
    SetTextAndSprite();
}

void BonusMissionController::SetTextAndSprite() {
    if (GameObject* b = buttonReceive.Get()) {
        if (auto* s = b->GetComponent<SpriteRenderer>()) s->SetSprite(claimable_ ? "summonbut" : "yilingbut");
        if (auto* area = b->GetComponent<ClickArea>()) area->SetEnabled(claimable_);
    }
    SettextName();
}

void BonusMissionController::SettextName() {
    SetText(texhMeshnameMission, MissionRules::NameText(typeOfMission, allNumber));
}

void BonusMissionController::OnclickReceive() {
    AudioController::Play(&AudioController::SoundButtonAll);
    // Claim checks the target again against live progress, so the payment does not depend on the
    // button's state.
    const auto claimed = MissionRules::Claim(Progress::Live(), ReadDataController::Service(), typeOfMission);
    if (!claimed) return;
    SystemMissionController* panel = _systemMission.Get();
    // The amount comes from the claim itself, because the refresh below replaces Bonuscoin with
    // the next step's reward.
    if (panel) panel->InstanceReward(claimed->diamonds ? 1 : 0, claimed->amount);
    SetBonusCoinAndProgress();
    if (panel) panel->SetPointRed();
}
