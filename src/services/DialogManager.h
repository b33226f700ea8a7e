#pragma once
// Shows message dialogs: the results of account, store and ad actions, and a few refusals.
#include <string>

#include "engine/core/Math.h"

class MessagePopup;

class DialogManager {
public:
    /// The one manager, made on first use.
    static DialogManager& instance();

    /// Creates a new "MessagePopup" at (0, 0, -8) with the text and returns it (nullptr only
    /// if the resource cannot be built).
    MessagePopup* ShowMessageDialog(const std::string& message);

    static constexpr Vec3 kDialogPosition{0, 0, -8};
};
