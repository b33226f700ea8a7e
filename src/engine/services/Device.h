#pragma once
// Small platform services: native alerts, opening links, internet reachability, and what the
// device and the application are.
#include <functional>
#include <string>

class Alerts {
public:
    virtual ~Alerts() = default;
    /// A modal message box with one OK button; `onClosed` runs (main thread) once it is dismissed.
    virtual void Show(const std::string& title, const std::string& message,
                      std::function<void()> onClosed = {}) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens a link in the app that handles it (browser, store, mail). Returns false if nothing could.
    virtual bool Open(const std::string& url) = 0;
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool HasInternet() const = 0;
};

enum class DevicePlatform { Desktop, Android, Ios };

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// ISO 639-1 code in lower case ("en", "vi").
    virtual std::string Language() const = 0;
    virtual DevicePlatform Platform() const = 0;
    /// The application's display name, identifier ("com.example.game") and version text.
    virtual std::string AppName() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string AppVersion() const = 0;

    bool IsVietnamese() const { return Language() == "vi"; }
};
