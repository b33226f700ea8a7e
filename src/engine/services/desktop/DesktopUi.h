#pragma once
// Engine-internal: the in-game boxes the desktop services show (alerts, purchase confirmation,
// review prompt, simulated ads). They are screen overlays (drawn over everything, taking taps
// first), follow the camera and block taps to what is under them. A dialog belongs to the scene
// that raised it: a scene load removes it with its quiet answer; an ad survives scene loads.
#include <functional>
#include <string>
#include <vector>

class GameObject;

namespace DesktopUi {

/// Depth of the boxes among the overlays: the ad over a dialog.
inline constexpr float kModalZ = -9.0f;
inline constexpr float kAdZ = -9.5f;
/// Seconds a box takes no tap after it opens; a tap counts only when pressed and released on
/// the same button.
inline constexpr float kArmSeconds = 0.3f;

struct Button {
    std::string label;
    std::function<void()> onPress;
    bool primary = true;  // bright button; false for the quiet choice
    /// Object name for play scripts; empty: "btn" and the label's letters ("btnOK", "btnBuy").
    std::string name = {};
};

/// A modal box with a title, a message and one to four buttons. Pressing a button closes the
/// box, then runs its handler; the buttons wait kArmSeconds before they take a tap.
GameObject* ShowModal(const std::string& title, const std::string& message, std::vector<Button> buttons);

/// A full-screen simulated ad that runs `seconds` of real time. `onEnd(true)` when it ran to
/// its end, `onEnd(false)` when the player skipped or closed it early.
GameObject* ShowAd(bool rewarded, float seconds, std::function<void(bool ranToEnd)> onEnd);

/// Calls `fn` on the main thread after `seconds` of real time (also while the game is paused).
void After(float seconds, std::function<void()> fn);

}  // namespace DesktopUi
