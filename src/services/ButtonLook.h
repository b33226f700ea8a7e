#pragma once
// The one look of an upgrade button with nothing left to buy, and of one refused because what
// it raises is locked: the button greyed, its price and currency icon hidden. A finished button
// says so in its label (the screen's own max word) and takes no taps; a locked one keeps its
// click area, so a tap still says why.
#include <initializer_list>
#include <string>

class GameObject;

namespace ButtonLook {

/// The greyed face of a button that cannot be used.
inline constexpr const char* kGreySprite = "yilingbut";

/// Finished: grey, label `word` (a child "Label" is made when the button has none), no taps,
/// `hide` (its price text, currency icon) hidden.
void Finished(GameObject* button, const std::string& word, std::initializer_list<GameObject*> hide = {});
/// Locked: grey and `hide` hidden, label and click area as they are.
void Locked(GameObject* button, std::initializer_list<GameObject*> hide = {});
/// Usable: back to `sprite` with `label` (when empty: unchanged, but a max word Finished put on a
/// button without a label goes), taps on, `show` shown.
void Ready(GameObject* button, const std::string& sprite, const std::string& label = {},
           std::initializer_list<GameObject*> show = {});

/// True when the button wears the finished look: its label reads a max word ("Max", "Max level",
/// "MAX LEVEL"). Used by the screen checks.
bool ReadsMax(const std::string& label);

}  // namespace ButtonLook
