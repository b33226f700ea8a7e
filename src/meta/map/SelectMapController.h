#pragma once
// The world map scene "SelectMap": start-up, the top bar, the lower bar of panels, the daily
// refresh, the tutorial hands and the red markers. One per map scene.
//
// Panels. "Open panel N" creates the resource "SelectMap/" + N as a child of `pointMid` at local
// (0, 0, 0). Panel builders register their resources under these names (MapModule registers
// only its own):
//   "SelectMap/0" heroes   "SelectMap/1" talents   "SelectMap/2" totems (locked below 8 stages)
//   "SelectMap/3" castle   "SelectMap/4" equipment (locked below 5)   "SelectMap/5" chests
//   "SelectMap/6" missions "SelectMap/systemBattle" team panel   "SelectMap/Shop"
//   "SelectMap/MonthCard"  "SelectMap/SystemGift"  "SelectMap/GetItem"  "SelectMap/SignIn"
//   "SelectMap/Dragon" (this module)
// A panel whose resource is not registered yet logs one line and nothing opens.
//
// Hand-over. Right after creating any panel (before its Start) the map:
//   - sets `_SelectMapCon` on the panel's MapPanel, if its controller derives from MapPanel
//     (castle, chests, missions, GetItem do; see MapPanel.h);
//   - for the shop, calls MetaPanel::SetOpenIndex with the pressed button's index (typeShop).
//
// Depths (world z, lower is nearer): landscape 5..9, stage icons 1, top and lower bars 0,
// `pointMid` -1 (panels: shield -0.5, board -1 and nearer), tutorial hands -2, notices -4.
// The bars and `pointMid` ride on the camera, so panels open centred on the view.
#include <string>

#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "services/Notice.h"

class GameObject;
class SpriteRenderer;
class TextMesh;
class AudioSource;
class CameraSelectMapController;

class SelectMapController : public Behaviour {
public:
    // ---- Scene references (set by the scene builder) ----
    Ref<SpriteRenderer> spriteSound;
    Ref<TextMesh> textMeshStars, textMeshCoin, textMeshDiamond;
    Ref<GameObject> pointMid;
    Ref<GameObject> stage1, stage2;
    Ref<GameObject> btnPub, btnCastle, btnHero;
    Ref<AudioSource> MusicSelectMap;
    Ref<GameObject> Gift;
    Ref<GameObject> giftCode;
    Ref<GameObject> DragonIsland;
    Ref<GameObject> pointRedCastle, pointRedMission;
    Ref<CameraSelectMapController> CMRSelectMap;

    // ---- State ----
    RewardData _rewardData;
    Ref<GameObject> _tutorial;
    int allNumber = 0;
    /// Address of the time query: base address + "/check?access_key=" + key (from the settings).
    std::string OnlineTimeUrl;

    // ---- Limits and unlocks ----
    static constexpr int kStageCount = 120;
    static constexpr int kDragonIslandFrom = 30;  // key_stage at which the Dragon button shows
    static constexpr int kGoblinMineFrom = 10;
    static constexpr int kEquipmentFrom = 5;  // panel 4 opens once key_stage > 4
    static constexpr int kTotemFrom = 8;      // panel 2 opens once key_stage > 7
    static constexpr int kPanelTotems = 2;
    static constexpr int kPanelCastle = 3;
    static constexpr int kPanelEquipment = 4;
    static constexpr int kPanelChests = 5;
    static constexpr int kPanelMissions = 6;
    static constexpr float kRewardedAdRetry = 3.0f;
    static constexpr float kTimePoll = 0.1f;
    static constexpr float kNoticeZ = -4;

    /// The map of the current scene, or none.
    static SelectMapController* Current();

    // ---- Operations ----
    void SetSound();
    void SetMusicSelectMap();
    void SetProgressMission();
    void SetCastlePointRed();
    void SetPointRedMission();
    void SetTutorial();
    void tutorial1();
    void tutorial2();
    void tutorial3();
    void tutorial4();
    void tutorial5();
    Routine WaitForRewardedAdReady();
    Routine SetRefreshNewDay();
    void SetShowSignIn();
    void setTextMeshCoinAndGem();

    /// Opens "SelectMap/" + name; returns the panel's root, or none if it is not registered.
    GameObject* LoadResourceSelectMap(const std::string& name);
    /// Panel `id` (0..6); then removes the map's tutorial hand.
    GameObject* LoadResource(int id);
    GameObject* LoadResourcePack(const std::string& name);
    void ShowNotifice(Notice notice);

    void OnclickStage(int idStg);
    /// Lower bar: `index` is the button's IndexController index (the panel number).
    void OnclickBtnLower(int index);
    /// Top bar "+": 0 coins page, 1 diamonds page of the shop.
    void OnclickAdd(int index);
    void OnclickMonthCard();
    void OnclickGiftVideo();
    void OnclickTakeItem();
    void OnclickDragonIsland();
    void OnclickGoblinMine();
    void OnclickBtnSound();
    void OpenGiftCode();
    void RateGame();

    /// Removes the map's tutorial hand, if any.
    void DestroyTutorial();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameObject* PlaceHand(const Ref<GameObject>& anchor, int arrowKind);
    bool leaving_ = false;
};
