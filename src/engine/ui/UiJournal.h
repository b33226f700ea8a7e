#pragma once
// What the player was shown, for reports and play scripts: the texts of the notices and
// message dialogs of this run (the game's notice and dialog code appends to it), and the
// panels open now.
#include <string>
#include <vector>

namespace UiJournal {

/// Appends a shown text (a notice or a message dialog), in the order shown.
void AddNotice(const std::string& text);
const std::vector<std::string>& Notices();

/// Resource names of the panels open now, oldest first: the prefab roots (PrefabInstance)
/// marked as panels by UiPanel::Open, active and not being destroyed. A panel stays listed while
/// it closes, until it is gone.
std::vector<std::string> OpenPanels();

/// Forgets the notices (a new run, tests).
void Clear();

}  // namespace UiJournal
