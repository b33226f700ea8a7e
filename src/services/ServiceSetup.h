#pragma once
// Installs the desktop outside services with the game's identity. The program calls this once
// at start, after loading the settings: interactive with a window, not when headless.
namespace ServiceSetup {
void InstallDesktop(bool interactive);
/// The version text of this build.
const char* Version();
}  // namespace ServiceSetup
