#pragma once
// Installs the desktop outside services with the game's identity. The program calls this once
// at start, after loading the settings.
namespace ServiceSetup {
/// The desktop services with their dialogs, headless too; `window`: links open for real.
void InstallDesktop(bool window);
/// The version text of this build.
const char* Version();
}  // namespace ServiceSetup
