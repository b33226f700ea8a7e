#pragma once
// Small platform services: native alerts, opening links, internet reachability, and what the
// device and the application are.
#include <functional>
#include <optional>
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

/// A local calendar date and time of day (the device's wall clock).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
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

    /// The local date and time. Dates the game acts on (the daily refresh, month cards) come
    /// only from here, so tests and support can play any day (desktop: setting "device.now").
    virtual LocalDateTime Now() const { return SystemNow(); }
    /// The machine's own local clock.
    static LocalDateTime SystemNow();
    /// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space for 'T' too; a
    /// trailing fraction or zone is ignored). nullopt if it is not such a date.
    static std::optional<LocalDateTime> ParseIso(const std::string& text);

    bool IsVietnamese() const { return Language() == "vi"; }
};
