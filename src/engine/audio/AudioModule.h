#pragma once
// Sets up sound. Headless never opens a device; window mode tries and, if there is no device,
// logs one line and runs silent. Either way AudioSource works and records what it plays.
namespace AudioModule {
/// Adds the audio system to the frame loop (it closes the device at Engine::Shutdown).
/// Calling it again does nothing.
void Install(bool headless);
}  // namespace AudioModule
