#pragma once
// The logged-in account's user id, kept here so the local save can store it without knowing
// the login dialog. The dialog exposes it as `LoginDialog::myFile` (a reference to this).
#include <string>

struct LoginState {
    /// Empty until a login succeeds; saved under "_myFile".
    static inline std::string myFile;
};
