#pragma once
// One mission row of the mission panel: the kind's current step (MissionRules::Row), its name,
// progress and reward, and the claim button "btnReceive" + kind. It refreshes itself whenever
// it becomes active.
#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class SystemMissionController;
class TextMesh;

class BonusMissionController : public Behaviour {
public:
    /// Kind 0..3: stages, stars, kills, skills.
    int typeOfMission = 0;
    Ref<TextMesh> texhMeshCoin;
    Ref<TextMesh> texhMeshnameMission;
    Ref<TextMesh> textMeshProgress;
    Ref<TextMesh> textMeshReceive;
    /// The claim button (sprite and click area).
    Ref<GameObject> buttonReceive;
    Ref<SystemMissionController> _systemMission;
    int allNumber = 0;
    int Bonuscoin = 0;
    RewardData _rewardData;

    void SetBonusCoinAndProgress();
    void SetTextAndSprite();
    void SettextName();
    void OnclickReceive();

protected:
    void OnEnable() override;
    void Start() override;

private:
    bool started_ = false;
    bool claimable_ = false;
    bool finished_ = false;
};
