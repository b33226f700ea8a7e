#pragma once
// Keeps the player's progress in the preferences store (Prefs). Integers are stored as
// integers, int arrays as Base64 text (SaveFormat), the lists and skill levels as JSON.
//
// Loading restores arrays at their default length (GameManager::RestoreIntArray): a stored
// value that cannot be read logs one line naming its key, leaves the field at its default and
// is copied to "<key>.unreadable" so a later save does not destroy the only copy.
//
// The controller object lives for the whole run: it loads the progress when it is created and
// saves when the application goes to the background outside the "Menu" scene and when it quits.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "state/LegacySaveStore.h"

class SaveGameController : public Behaviour {
public:
    /// Creates the controller object, kept across scene loads; its creation runs LoadData and
    /// LoadGame at once. Call once, before the first scene's start step. Returns the controller
    /// (the existing one if called again).
    static SaveGameController* InstallLifecycleSaves();

    /// The lists "Items", "ItemBags" and "HeroesBag" into DataController.
    static void LoadData();
    /// Every other saved field into GameManager (and the user id into LoginState).
    static void LoadGame();
    /// Writes the whole saved set in one transaction. False (after one log line) if the store
    /// could not write; the previous save is then intact and the next save retries.
    static bool SaveAllGame();

    /// The stored integer under `key`; if absent, the older store's value or `value`, which is
    /// then written under `key`.
    static int GetInt(int value, const std::string& key);
    /// As GetInt, for an int array. An unreadable stored array gives an empty result (after one
    /// log line). The result has the stored length; use GameManager::RestoreIntArray to store it.
    static std::vector<int> GetArrayInt(std::span<const int> value, const std::string& key);

    /// Sends the cloud record of the current store to the save server for `userId` (a Set
    /// request). Called each time the scene at position kUploadSceneIndex has loaded while a
    /// user is logged in. A failure is logged; nothing retries until the next such load.
    static void UploadData(const std::string& userId);
    static constexpr int kUploadSceneIndex = 4;

    /// Replaces the older save-file store (nullptr: none, the default).
    static void SetLegacyStore(std::unique_ptr<LegacySaveStore> store);

    /// Told the player once when the data folder cannot be written.
    static constexpr const char* kMsgCannotSave =
        "Your progress cannot be saved: the game's storage on this device is read-only.";
    /// Told the player once when a save cannot be written (a full disk, an I/O error).
    static constexpr const char* kMsgSaveFailed =
        "Your progress could not be saved: the storage on this device is full or failing. Your last save is "
        "kept.";

    /// Suffix of the key under which an unreadable stored value is kept.
    static constexpr const char* kUnreadableSuffix = ".unreadable";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Upload(std::string userId);
    int sceneListener_ = 0;

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
