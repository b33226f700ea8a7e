/*
 * Runs the world map: Start brings sound, progress markers, the Dragon island button and the
 * tutorial hand in line with the current progress, then starts the routines that wait for a
 * rewarded ad and for the daily refresh. Update keeps the counters current. Buttons that open a
 * panel end in LoadResourceSelectMap, which hangs it on pointMid and gives a MapPanel its
 * reference back. Decisions come from MapRules applied to Progress::Live, while this class handles
 * the objects, the notices and the scene change.
 */
#include "meta/map/SelectMapController.h"

#include <string>

#include "data/ReadDataController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiScene.h"
#include "meta/map/MapLinks.h"
#include "meta/map/MapPanel.h"
#include "meta/map/MapRules.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/MetaPanel.h"
#include "services/NotificeController.h"
#include "services/RateController.h"
#include "services/TimeApi.h"
#include "state/GameManager.h"
#include "state/Progress.h"
#include "state/SaveGameController.h"

namespace {

Ref<SelectMapController> gCurrent;

void ButtonSound() {
    AudioController::Play(&AudioController::SoundButtonAll);
}

}  // namespace

SelectMapController* SelectMapController::Current() {
    return gCurrent.Get();
}

void SelectMapController::Awake() {
    gCurrent = this;
}

void SelectMapController::OnDestroy() {
    // Another map may have set gCurrent in its Awake before this one is destroyed; the test keeps
    // the old map from clearing the new one's entry.
    if (gCurrent.Get() == this) gCurrent.Reset();
}

void SelectMapController::OnEnable() {
    SaveGameController::SaveAllGame();
}

// Order matters: SetProgressMission fills values that SetPointRedMission compares, and the mute is
// set before the music plays. The time scale and the GameManager flags are reset so that values
// from an earlier scene do not carry over.
void SelectMapController::Start() {
    Time::timeScale = 1;
    GameManager::isDragon = false;
    GameManager::TutorialNoSave = 0;

    SetSound();
    SetProgressMission();
    SetMusicSelectMap();
    if (AudioSource* m = MusicSelectMap.Get()) m->Play();

    SetCastlePointRed();
    SetPointRedMission();

    if (GameObject* d = DragonIsland.Get()) d->SetActive(GameManager::key_stage >= kDragonIslandFrom);

    SetTutorial();
    StartCoroutine(WaitForRewardedAdReady());
    // During tutorial steps 0 to 5 the daily refresh does not run, so it opens no sign-in panel
    // over the hand.
    if (GameManager::Tutorial > 5) StartCoroutine(SetRefreshNewDay());
}

void SelectMapController::Update() {
    setTextMeshCoinAndGem();
}

// ---- Top bar -----------------------------------------------------------------------------------

void SelectMapController::SetSound() {
    if (SpriteRenderer* s = spriteSound.Get())
        s->SetSprite(GameManager::key_sound == 1 ? "soundopen" : "soundnot");
}

// Mutes instead of stopping, so turning the sound back on needs no new Play. A key_sound other
// than 1 counts as off.
void SelectMapController::SetMusicSelectMap() {
    if (AudioSource* m = MusicSelectMap.Get()) m->mute = GameManager::key_sound != 1;
}

void SelectMapController::setTextMeshCoinAndGem() {
    // Rewritten only on change: the counters rarely move and a text change re-lays the glyphs.
    if (TextMesh* t = textMeshCoin.Get()) {
        std::string s = NumberText::Count(GameManager::totalCoin);
        if (t->text != s) t->text = std::move(s);
    }
    if (TextMesh* t = textMeshDiamond.Get()) {
        std::string s = NumberText::Count(GameManager::totalDiamond);
        if (t->text != s) t->text = std::move(s);
    }
    if (TextMesh* t = textMeshStars.Get()) {
        std::string s = MapRules::StarText(Progress::Live());
        if (t->text != s) t->text = std::move(s);
    }
}

void SelectMapController::OnclickBtnSound() {
    ButtonSound();
    GameManager::key_sound = GameManager::key_sound == 1 ? 0 : 1;
    SetSound();
    SetMusicSelectMap();
}

// ---- Markers -----------------------------------------------------------------------------------

void SelectMapController::SetProgressMission() {
    MapRules::SetProgressMission(Progress::Live());
}

void SelectMapController::SetCastlePointRed() {
    if (GameObject* m = pointRedCastle.Get()) m->SetActive(MapRules::CastleMarkerShown(Progress::Live()));
}

void SelectMapController::SetPointRedMission() {
    const MapRules::MissionCheck c = MapRules::MissionMarker(Progress::Live(), ReadDataController::Service());
    // Without a row _rewardData keeps its previous value, while allNumber is overwritten
    // regardless, with 0 when no kind was examined.
    if (c.row) _rewardData = *c.row;
    allNumber = c.target;
    if (GameObject* m = pointRedMission.Get()) m->SetActive(c.shown);
}

// ---- Tutorial hands ----------------------------------------------------------------------------

void SelectMapController::SetTutorial() {
    // Steps 0 to 5 lead from the first stage to btnPub, the second stage, the castle and btnHero;
    // steps 0 and 2 also set entries of allHeroBattle before placing the hand. Step 6 has no hand
    // and turns into 10, which falls to the default from then on.
    switch (GameManager::Tutorial) {
        case 0:
            GameManager::allHeroBattle[0] = -1;
            tutorial1();
            break;
        case 1:
            tutorial2();
            break;
        case 2:
            GameManager::allHeroBattle[0] = 0;
            GameManager::allHeroBattle[1] = -1;
            tutorial3();
            break;
        case 3:
            tutorial4();
            break;
        case 4:
        case 5:
            tutorial5();
            break;
        case 6:
            GameManager::Tutorial = 10;
            break;
        default:
            break;
    }
}

GameObject* SelectMapController::PlaceHand(const Ref<GameObject>& anchor, int arrowKind) {
    const GameObject* a = anchor.Get();
    if (!a) return nullptr;
    GameObject* hand =
        MetaPanel::PlaceTutorialHand(pointMid.Get(), a->transform().position(), arrowKind, *this);
    // The old hand goes once the new one exists, so a failed placement leaves it standing. It must
    // go before _tutorial is assigned, or DestroyTutorial would remove the new hand.
    if (hand) {
        DestroyTutorial();
        _tutorial = hand;
    }
    return hand;
}

void SelectMapController::tutorial1() {
    PlaceHand(stage1, 0);
}
void SelectMapController::tutorial2() {
    PlaceHand(btnPub, 1);
}
void SelectMapController::tutorial3() {
    PlaceHand(stage2, 0);
}
void SelectMapController::tutorial4() {
    PlaceHand(btnCastle, 1);
}
void SelectMapController::tutorial5() {
    PlaceHand(btnHero, 0);
}

void SelectMapController::DestroyTutorial() {
    if (GameObject* t = _tutorial.Get()) Destroy(t);
    _tutorial.Reset();
}

// ---- Routines ----------------------------------------------------------------------------------

Routine SelectMapController::WaitForRewardedAdReady() {
    // The gift button stays hidden until an ad is ready, checked again at intervals of
    // kRewardedAdRetry seconds. Once it is shown the routine ends, so it does not hide the button
    // if the ad is lost later.
    if (GameObject* g = Gift.Get()) g->SetActive(false);
    while (true) {
        const AdsController* ads = App::Ad.Get();
        if (ads && ads->IsRewardedAdReady()) {
            if (GameObject* g = Gift.Get()) g->SetActive(true);
            co_return;
        }
        co_await WaitSeconds(kRewardedAdRetry);
    }
}

Routine SelectMapController::SetRefreshNewDay() {
    const std::shared_ptr<TimeQuery> query = TimeQuery::Start(OnlineTimeUrl);
    while (!query->done()) co_await WaitSeconds(kTimePoll);
    const std::optional<DateTimeValue> day = MapRules::RefreshDate(query->isError(), query->body());
    if (!day) {
        // A sign-in page or an error text is not today's date: better no refresh than one on a
        // date the player can set.
        Log::Debug("Daily refresh skipped: the time service gave no time ({} bytes)", query->body().size());
        co_return;
    }
    // A visit on the same date ends here and opens no sign-in panel. On a new date ApplyNewDay has
    // to come first, since it opens the calendar day that TakeSignInShow looks for.
    if (!MapRules::ApplyNewDay(Progress::Live(), *day)) co_return;
    SetShowSignIn();
}

void SelectMapController::SetShowSignIn() {
    if (MapRules::TakeSignInShow(Progress::Live())) LoadResourceSelectMap("SignIn");
}

// ---- Panels ------------------------------------------------------------------------------------

GameObject* SelectMapController::LoadResourceSelectMap(const std::string& name) {
    // Common path for the map's panels. A name that was not registered is logged and gives
    // nullptr, as does a failed instantiation, so callers must test the result before using it.
    // The panel is centred on pointMid, which rides on the camera.
    const std::string resource = "SelectMap/" + name;
    if (!Resources::Exists(resource)) {
        Log::Info("Panel {} is not available yet", resource);
        return nullptr;
    }
    GameObject* panel = Resources::Instantiate(resource, pointMid.Get());
    if (!panel) return nullptr;
    panel->transform().localPosition = {0, 0, 0};
    if (auto* p = panel->GetComponentInChildren<MapPanel>(true)) p->_SelectMapCon = this;
    return panel;
}

// Lower-bar panels are named by number, so id 3 becomes "SelectMap/3". The tutorial hand is
// removed even if no panel came up.
GameObject* SelectMapController::LoadResource(int id) {
    GameObject* panel = LoadResourceSelectMap(std::to_string(id));
    DestroyTutorial();
    return panel;
}

GameObject* SelectMapController::LoadResourcePack(const std::string& name) {
    return LoadResourceSelectMap(name);
}

void SelectMapController::ShowNotifice(Notice notice) {
    // pointMid rides on the camera, so its world x is the middle of the current view; a notice at
    // a fixed x would be left behind when the map scrolls.
    const Vec3 mid = pointMid ? pointMid->transform().position() : Vec3{};
    NotificeController::Show(notice, nullptr, mid.x, kNoticeZ);
}

void SelectMapController::OnclickStage(int idStg) {
    ButtonSound();
    GameManager::stage = idStg;
    LoadResourceSelectMap("systemBattle");
    DestroyTutorial();
}

void SelectMapController::OnclickBtnLower(int index) {
    ButtonSound();
    // A refused press returns before LoadResource, so the tutorial hand stays where it is.
    if (const std::optional<Notice> refusal = MapRules::LowerBarRefusal(Progress::Live(), index)) {
        ShowNotifice(*refusal);
        return;
    }
    LoadResource(index);
}

void SelectMapController::OnclickAdd(int index) {
    ButtonSound();
    if (GameObject* shop = LoadResourceSelectMap("Shop"))
        if (auto* p = shop->GetComponentInChildren<MetaPanel>(true)) p->SetOpenIndex(index);
}

void SelectMapController::OnclickMonthCard() {
    ButtonSound();
    LoadResourceSelectMap("MonthCard");
}

void SelectMapController::OnclickGiftVideo() {
    ButtonSound();
    // By the time the button shows, WaitForRewardedAdReady has ended, so that routine does not
    // bring it back once it is hidden here.
    if (GameObject* g = Gift.Get()) g->SetActive(false);
    LoadResourceSelectMap("SystemGift");
}

void SelectMapController::OnclickTakeItem() {
    LoadResourceSelectMap("GetItem");
}

void SelectMapController::OnclickDragonIsland() {
    ButtonSound();
    LoadResourceSelectMap("Dragon");
}

void SelectMapController::OnclickGoblinMine() {
    switch (MapRules::PressGoblinMine(Progress::Live())) {
        case MapRules::MineEntry::ComeTomorrow:
            ShowNotifice(Notice::ComeTomorrow);
            break;
        case MapRules::MineEntry::Locked:
            ShowNotifice(Notice::MineLocked);
            break;
        case MapRules::MineEntry::Enter:
            // The goblin mine is a scene change, not a panel. Once leaving_ is set a further Enter
            // is dropped, so the load is not started twice; the stage is set before it begins.
            if (leaving_) break;
            leaving_ = true;
            GameManager::stage = GameManager::kGoblinMineStage;
            UiScene::LoadAfterClick(*this, "LoadingGamePlay", ButtonSound);
            break;
    }
}

// ---- Links -------------------------------------------------------------------------------------

void SelectMapController::OpenGiftCode() {
    const float t0 = Time::unscaledTime;
    Services::Links().Open(MapLinks::FacebookPageApp());
    // Back at once: the page app did not take over, so the web page opens too.
    if (Time::unscaledTime - t0 <= 1.0f) Services::Links().Open(MapLinks::FacebookPageWeb());
}

void SelectMapController::RateGame() {
    if (RateController* r = App::Rate.Get())
        r->OpenStore();
    else
        Services::Links().Open(MapLinks::StorePage());
    // Set on both paths as soon as the store is opened; whether a rating was given is not known
    // here.
    GameManager::rate = 1;
}
