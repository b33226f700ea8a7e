#include "state/SaveGameController.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "state/CloudSave.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LegacySaveStore.h"
#include "state/LoginState.h"
#include "state/SaveFormat.h"
#include "state/SaveRepair.h"
#include "state/UserSaveData.h"

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kKeyMyFile = "_myFile";
constexpr const char* kKeySkillLevels = "levelSkilHero";
constexpr const char* kKeyItems = "Items";
constexpr const char* kKeyItemBags = "ItemBags";
constexpr const char* kKeyHeroesBag = "HeroesBag";
constexpr const char* kLegacyTagPrefix = "myfileKeldra.txt?tag=";

std::unique_ptr<LegacySaveStore> gLegacy = std::make_unique<NoLegacySaveStore>();
Ref<SaveGameController> gInstance;

// Keeps the text of a value that could not be read, so the next save does not erase the only
// copy of it.
void KeepUnreadable(const std::string& key, const std::string& text) {
    const std::string backup = key + SaveGameController::kUnreadableSuffix;
    if (Prefs::HasInt(key)) {  // an integer where text belongs reads as ""
        const int value = Prefs::GetInt(key);
        if (!Prefs::HasInt(backup) || Prefs::GetInt(backup) != value) Prefs::SetInt(backup, value);
        return;
    }
    if (text.empty()) return;
    if (Prefs::GetString(backup, "") != text) Prefs::SetString(backup, text);
}

// A stored row the preferences store could not read as its kind (an integer row holding text or
// a real, a number outside 32 bits): logged and copied aside before the key is written again.
void KeepUnreadableRow(const std::string& key) {
    const auto raw = Prefs::UnreadableValue(key);
    if (!raw) return;
    Log::Warn(
        "preference {} holds a value that cannot be read; the field keeps its default (value kept under "
        "{}{})",
        key, key, SaveGameController::kUnreadableSuffix);
    const std::string backup = key + SaveGameController::kUnreadableSuffix;
    if (Prefs::GetString(backup, "") != *raw) Prefs::SetString(backup, *raw);
}

void LogUnreadableJson(const std::string& key) {
    Log::Warn("preference {} holds unreadable JSON; the field keeps its default (text kept under {}{})", key,
              key, SaveGameController::kUnreadableSuffix);
}

// The stored array under `key`, the older store's or `value` (then written), or nullopt if the
// stored text cannot be read (logged).
std::optional<std::vector<int>> LoadArray(std::span<const int> value, const std::string& key) {
    KeepUnreadableRow(key);
    if (!Prefs::HasKey(key)) {
        const auto old = gLegacy->GetIntArray(key);
        const std::vector<int> taken = old ? *old : std::vector<int>(value.begin(), value.end());
        Prefs::SetString(key, SaveFormat::EncodeIntArray(taken));
    }
    const std::string text = Prefs::GetString(key, "");
    auto decoded = SaveFormat::DecodeIntArray(text, key);
    if (!decoded) KeepUnreadable(key, text);
    return decoded;
}

// Whether the owned items read whole at the last LoadData: the slot repair relies on it.
bool gOwnedItemsComplete = true;

// Reads a list record by record: the good records are kept, the bad ones logged and set aside
// under "<key>.unreadable". Returns false if any record, or the whole text, could not be read.
template <typename T, typename Parse, typename FromLegacy, typename ToJson>
bool LoadList(const std::string& key, std::vector<T>& list, Parse parse, FromLegacy fromLegacy,
              ToJson toJson) {
    KeepUnreadableRow(key);
    if (Prefs::HasKey(key)) {
        const std::string text = Prefs::GetString(key, "");
        auto parsed = parse(text);
        if (!parsed) {
            LogUnreadableJson(key);
            KeepUnreadable(key, text);
            return false;
        }
        list = std::move(parsed->records);
        if (parsed->bad.empty()) return true;
        Log::Warn(
            "preference {} holds {} records that cannot be read; the other {} are kept (the bad ones under "
            "{}{})",
            key, parsed->bad.size(), list.size(), key, SaveGameController::kUnreadableSuffix);
        KeepUnreadable(key, SaveFormat::WrapRecordTexts(parsed->bad));
        return false;
    }
    if (auto old = fromLegacy(kLegacyTagPrefix + key)) {
        list = std::move(*old);  // reaches the preferences at the next save
        return true;
    }
    Prefs::SetString(key, toJson(list));
    return true;
}

// What a save must not lose with a damaged file: cleared stages, the levels bought and the
// diamonds. A save that changes any of these also brings the newest backup up to it.
struct Milestones {
    int stage = 0, dragon = 0, castle = 0, diamonds = 0;
    std::array<int, GameManager::kHeroCount> heroes{};
    std::array<int, GameManager::kTalentCount> talents{};
    std::array<int, GameManager::kTotemCount> totems{};
    bool operator==(const Milestones&) const = default;
    static Milestones Now() {
        return {GameManager::key_stage,    GameManager::key_stageDragon, GameManager::levelCastle,
                GameManager::totalDiamond, GameManager::levelHero,       GameManager::levelTalent,
                GameManager::levelTotem};
    }
};
Milestones gSavedMilestones;

}  // namespace

SaveGameController* SaveGameController::InstallLifecycleSaves() {
    if (SaveGameController* existing = gInstance.Get()) return existing;
    GameObject* obj = GameObject::Create("SaveGameController");
    return obj->AddComponent<SaveGameController>();
}

void SaveGameController::Awake() {
    gInstance = this;
    DontDestroyOnLoad(&gameObject());
    LoadData();
    LoadGame();
    Ref<SaveGameController> self(this);
    sceneListener_ = SceneManager::AddLoadedListener([self](const std::string&, int index) {
        if (index == kUploadSceneIndex && self && !LoginState::myFile.empty()) UploadData(LoginState::myFile);
    });
}

void SaveGameController::OnDestroy() {
    SceneManager::RemoveLoadedListener(sceneListener_);
    if (gInstance.Get() == this) gInstance.Reset();
}

void SaveGameController::OnApplicationPause(bool paused) {
    // Android may end the process right after this; the save is synchronous.
    if (paused && SceneManager::GetActiveSceneName() != kMenuScene) SaveAllGame();
}

void SaveGameController::OnApplicationQuit() {
    SaveAllGame();
}

void SaveGameController::SetLegacyStore(std::unique_ptr<LegacySaveStore> store) {
    gLegacy = store ? std::move(store) : std::make_unique<NoLegacySaveStore>();
}

int SaveGameController::GetInt(int value, const std::string& key) {
    KeepUnreadableRow(key);
    if (Prefs::HasKey(key)) {
        if (!Prefs::HasInt(key)) {
            Log::Warn("preference {} is not an integer; the field keeps its default", key);
            KeepUnreadable(key, Prefs::GetString(key, ""));
        }
        return Prefs::GetInt(key, value);
    }
    Prefs::SetInt(key, gLegacy->GetInt(key).value_or(value));
    return Prefs::GetInt(key, value);
}

std::vector<int> SaveGameController::GetArrayInt(std::span<const int> value, const std::string& key) {
    return LoadArray(value, key).value_or(std::vector<int>{});
}

void SaveGameController::LoadData() {
    LoadList<ItemController>(
        kKeyItems, DataController::Items, SaveFormat::ItemsFromJson,
        [](const std::string& tag) { return gLegacy->GetItems(tag); }, SaveFormat::ItemsToJson);
    gOwnedItemsComplete = LoadList<ItemController>(
        kKeyItemBags, DataController::ItemBags, SaveFormat::ItemsFromJson,
        [](const std::string& tag) { return gLegacy->GetItems(tag); }, SaveFormat::ItemsToJson);
    LoadList<HeroesBag>(
        kKeyHeroesBag, DataController::HeroesBag, SaveFormat::HeroesBagFromJson,
        [](const std::string& tag) { return gLegacy->GetHeroesBags(tag); }, SaveFormat::HeroesBagToJson);
    Prefs::Save();
}

void SaveGameController::LoadGame() {
    KeepUnreadableRow(kKeyMyFile);
    LoginState::myFile = Prefs::GetString(kKeyMyFile, "");
    for (const auto& f : GameManager::SavedInts()) *f.value = GetInt(*f.value, f.name);
    for (const auto& f : GameManager::SavedIntArrays()) {
        // Unreadable: the field keeps its default (already logged).
        if (auto stored = LoadArray(f.values, f.name)) GameManager::RestoreIntArray(f, *stored);
    }
    KeepUnreadableRow(kKeySkillLevels);
    if (Prefs::HasKey(kKeySkillLevels)) {
        const std::string text = Prefs::GetString(kKeySkillLevels, "");
        if (auto levels = SaveFormat::SkillLevelsFromJson(text)) {
            GameManager::RestoreSkillLevels(levels->records);
            if (!levels->bad.empty()) {
                Log::Warn(
                    "preference {} holds {} heroes' levels that cannot be read; they start again from 1 (the "
                    "bad ones kept under {}{})",
                    kKeySkillLevels, levels->bad.size(), kKeySkillLevels, kUnreadableSuffix);
                KeepUnreadable(kKeySkillLevels, SaveFormat::WrapRecordTexts(levels->bad));
            }
        } else {
            LogUnreadableJson(kKeySkillLevels);
            KeepUnreadable(kKeySkillLevels, text);
        }
    }
    SaveRepair::Repair({.ownedItemsComplete = gOwnedItemsComplete});
    Prefs::Save();
    gSavedMilestones = Milestones::Now();
}

bool SaveGameController::SaveAllGame() {
    Prefs::SetString(kKeyMyFile, LoginState::myFile);
    for (const auto& f : GameManager::SavedInts()) Prefs::SetInt(f.name, *f.value);
    for (const auto& f : GameManager::SavedIntArrays())
        Prefs::SetString(f.name, SaveFormat::EncodeIntArray(f.values));
    // Month cards keep their stored purchase and claim days: re-stamping them with today's date
    // would mark today's claim as taken and cost the player the card's daily reward.
    Prefs::SetString(kKeySkillLevels, SaveFormat::SkillLevelsToJson(GameManager::levelSkilHero));
    Prefs::SetString(kKeyItems, SaveFormat::ItemsToJson(DataController::Items));
    Prefs::SetString(kKeyItemBags, SaveFormat::ItemsToJson(DataController::ItemBags));
    Prefs::SetString(kKeyHeroesBag, SaveFormat::HeroesBagToJson(DataController::HeroesBag));
    const Milestones now = Milestones::Now();
    if (!Prefs::Save(now == gSavedMilestones ? Prefs::Backup::WhenDue : Prefs::Backup::RefreshNewest))
        return false;
    gSavedMilestones = now;
    return true;
}

// ---- Cloud upload ----

void SaveGameController::UploadData(const std::string& userId) {
    SaveGameController* owner = gInstance.Get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
        Log::Warn("cloud upload skipped: the save controller is not running");
        return;
    }
    owner->StartCoroutine(owner->Upload(userId));
}

Routine SaveGameController::Upload(std::string userId) {
    auto request = CloudSave::SetUserData(userId, UserSaveData::Build(), Services::Device().AppVersion());
    co_await WaitUntil([&request] { return request->done(); });
    const HttpResult r = request->result();
    if (r.isError)
        Log::Info("{}", r.error);
    else if (!CloudSave::IsAcknowledged(r))
        Log::Warn("cloud upload not stored: the save server answered status {} ({} bytes)", r.status,
                  r.body.size());
    else
        Log::Info("Upload data thanh cong{}{}", r.body, userId);
}
