/*
 * Creates a message dialog from the MessagePopup resource, fills in its text and records the same
 * text in the UI journal. When the dialog or its component is missing, nullptr is returned and
 * nothing is recorded.
 */
#include "services/DialogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UiJournal.h"
#include "services/MessagePopup.h"

DialogManager& DialogManager::instance() {
    static DialogManager manager;
    return manager;
}

MessagePopup* DialogManager::ShowMessageDialog(const std::string& message) {
    // A resource already registered under this name is used as it is.
    if (!Resources::Exists(MessagePopup::kResource)) MessagePopup::RegisterPrefab();
    GameObject* dialog = Resources::Instantiate(MessagePopup::kResource, kDialogPosition);
    if (!dialog) return nullptr;
    auto* popup = dialog->GetComponent<MessagePopup>();
    if (!popup) {
        Log::Error("resource {} has no MessagePopup", MessagePopup::kResource);
        return nullptr;
    }
    popup->SetMessage(message);
    UiJournal::AddNotice(message);
    return popup;
}
