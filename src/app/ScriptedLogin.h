#pragma once
// --login guest|facebook:ID|google:ID: performs that login at the menu through the desktop
// service layer, so a headless run can exercise the whole login and cloud-save flow.
#include <string>

namespace ScriptedLogin {
bool IsValid(const std::string& who);
/// Points the desktop login services at the id and presses the dialog's button once the menu
/// has started.
void Install(const std::string& who);
}  // namespace ScriptedLogin
