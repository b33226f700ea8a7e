#pragma once
// The message dialog (resource "MessagePopup"): a board with a text and a close button. It
// stays until closed; several may be open on top of each other.
#include <string>

#include "engine/core/Component.h"

class TextMesh;

class MessagePopup : public Behaviour {
public:
    Ref<TextMesh> txtMessage;

    void SetMessage(const std::string& text);
    /// The close button: removes the dialog.
    void OnClose();

    /// Registers the "MessagePopup" resource (done on first use by DialogManager too).
    static void RegisterPrefab();
    static constexpr const char* kResource = "MessagePopup";
};
