#pragma once
// Builder of the sign-in panel, registered by name from ChestModule.
namespace SignInPrefabs {
/// "SelectMap/SignIn".
void Register();
}  // namespace SignInPrefabs
