#pragma once
// The long-lived objects made once at start and kept across scenes: App (ads, purchases,
// rating), InitController (social services), the sound object and the event manager.
namespace ServiceObjects {
void Create();
}  // namespace ServiceObjects
