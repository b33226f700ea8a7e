#include "state/SaveGameController.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "state/CloudSave.h"
#include "state/UserSaveData.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LegacySaveStore.h"
#include "state/LoginState.h"
#include "state/SaveFormat.h"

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

void LogUnreadableJson(const std::string& key) {
    Log::Warn("preference {} holds unreadable JSON; the field keeps its default (text kept under {}{})", key,
              key, SaveGameController::kUnreadableSuffix);
}

// The stored array under `key`, the older store's or `value` (then written), or nullopt if the
// stored text cannot be read (logged).
std::optional<std::vector<int>> LoadArray(std::span<const int> value, const std::string& key) {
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

template <typename T, typename Parse, typename FromLegacy, typename ToJson>
void LoadList(const std::string& key, std::vector<T>& list, Parse parse, FromLegacy fromLegacy,
              ToJson toJson) {
    if (Prefs::HasKey(key)) {
        const std::string text = Prefs::GetString(key, "");
        if (auto parsed = parse(text)) {
            list = std::move(*parsed);
        } else {
            LogUnreadableJson(key);
            KeepUnreadable(key, text);
        }
        return;
    }
    if (auto old = fromLegacy(kLegacyTagPrefix + key)) {
        list = std::move(*old);  // reaches the preferences at the next save
        return;
    }
    Prefs::SetString(key, toJson(list));
}

// Damaged lists (unreadable or hand-edited saves) must not leave a hero without slots, a type
// without its catalogue entry or a slot pointing at an item that no longer exists: the screens
// and the battle look these up without checking. Only runs once the first-run set-up has.
void RepairEquipment() {
    if (GameManager::countStart == 0) return;
    int addedBags = 0, addedTypes = 0, clearedSlots = 0;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        if (!DataController::GetListBagByIDHero(h)) {
            DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
            ++addedBags;
        }
    }
    for (int t = 0; t < GameManager::kItemTypes; ++t) {
        if (!DataController::GetInfoItemByType(t)) {
            DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
            ++addedTypes;
        }
    }
    for (auto& bag : DataController::HeroesBag) {
        for (int s = 0; s < HeroesBag::kSlotCount; ++s) {
            int& id = bag.Slot(s);
            if (id != -1 && !DataController::GetListItemBagByID(id)) {
                id = -1;
                ++clearedSlots;
            }
        }
    }
    if (addedBags + addedTypes + clearedSlots > 0)
        Log::Warn(
            "saved equipment was incomplete: added {} hero slot records and {} catalogue records, emptied {} "
            "slots holding missing items",
            addedBags, addedTypes, clearedSlots);
}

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
    LoadList<ItemController>(
        kKeyItemBags, DataController::ItemBags, SaveFormat::ItemsFromJson,
        [](const std::string& tag) { return gLegacy->GetItems(tag); }, SaveFormat::ItemsToJson);
    LoadList<HeroesBag>(
        kKeyHeroesBag, DataController::HeroesBag, SaveFormat::HeroesBagFromJson,
        [](const std::string& tag) { return gLegacy->GetHeroesBags(tag); }, SaveFormat::HeroesBagToJson);
    Prefs::Save();
}

void SaveGameController::LoadGame() {
    LoginState::myFile = Prefs::GetString(kKeyMyFile, "");
    for (const auto& f : GameManager::SavedInts()) *f.value = GetInt(*f.value, f.name);
    for (const auto& f : GameManager::SavedIntArrays()) {
        // Unreadable: the field keeps its default (already logged).
        if (auto stored = LoadArray(f.values, f.name)) GameManager::RestoreIntArray(f, *stored);
    }
    if (Prefs::HasKey(kKeySkillLevels)) {
        const std::string text = Prefs::GetString(kKeySkillLevels, "");
        if (auto levels = SaveFormat::SkillLevelsFromJson(text)) {
            GameManager::RestoreSkillLevels(*levels);
        } else {
            LogUnreadableJson(kKeySkillLevels);
            KeepUnreadable(kKeySkillLevels, text);
        }
    }
    RepairEquipment();
    Prefs::Save();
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
    return Prefs::Save();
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
        Log::Warn("cloud upload not stored: the save server answered status {} ({} bytes)", r.status, r.body.size());
    else
        Log::Info("Upload data thanh cong{}{}", r.body, userId);
}
