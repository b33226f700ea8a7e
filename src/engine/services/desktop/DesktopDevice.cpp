// Desktop links, reachability and device facts.
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/services/Device.h"
#include "engine/services/desktop/DesktopFactories.h"

namespace {

// Store links name the Android store app; a desktop opens its web page instead.
std::string ForDesktop(const std::string& url) {
    // Only a link that starts with this exact prefix is rewritten. Whatever follows it, further
    // query parameters included, is carried over unchanged.
    static const std::string kMarket = "market://details?id=";
    // Searching backwards from position 0 can match only at the very start, so the same text later
    // in a link is left alone.
    if (url.rfind(kMarket, 0) == 0)
        return "https://play.google.com/store/apps/details?id=" + url.substr(kMarket.size());
    return url;
}

class DesktopLinks final : public LinkOpener {
public:
    explicit DesktopLinks(bool interactive) : interactive_(interactive) {}

    bool Open(const std::string& url) override {
        if (url.empty()) return false;
        const std::string target = ForDesktop(url);
        // Without a window the link counts as opened: the caller gets true, and the log line holds
        // the rewritten target that would have been used.
        if (!interactive_) {
            Log::Info("Link not opened (no window): {}", target);
            return true;
        }
        // SDL hands the URL to the desktop's handler as one argument; no shell is involved.
        if (SDL_OpenURL(target.c_str()) != 0) {
            Log::Warn("Cannot open link {}: {}", target, SDL_GetError());
            return false;
        }
        Log::Debug("Opened link {}", target);
        return true;
    }

private:
    bool interactive_;
};

class DesktopReachability final : public Reachability {
public:
    bool HasInternet() const override {
        // The setting wins in both directions. Testing for its presence first is what lets an
        // unset one fall through to the real network check; the default of true would otherwise
        // hide it.
        if (Settings::Has("network.online")) return Settings::GetBool("network.online", true);
        return Platform::NetworkUp();
    }
};

// "vi", "vi_VN", "vi-VN" -> "vi".
std::string LanguageCode(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Cuts at the first region, encoding or modifier mark: "pt-BR" gives "pt" and
        // "en_US.UTF-8" gives "en". Text that is empty or starts with a mark gives an empty code,
        // which callers treat as no language.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // a plain char may hold.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

class DesktopDevice final : public DeviceInfo {
public:
    explicit DesktopDevice(DesktopServiceOptions o) : options_(std::move(o)) {}

    std::string Language() const override {
        // Looked up on each call, so a changed setting takes effect at once, and cut down like a
        // system locale: "vi_VN" forces "vi".
        const std::string forced = LanguageCode(Settings::GetString("device.language", ""));
        if (!forced.empty()) return forced;
        // The system is asked once. SystemLanguage never returns an empty string, so empty here
        // means not asked yet.
        if (system_.empty()) system_ = SystemLanguage();
        return system_;
    }

    DevicePlatform Platform() const override {
#if defined(__ANDROID__)
        return DevicePlatform::Android;
#else
        return DevicePlatform::Desktop;
#endif
    }

    // "device.now" (an ISO date-time) replaces the real clock, so a given day can be played.
    LocalDateTime Now() const override {
        const std::string forced = Settings::String("device.now");
        if (forced.empty()) return SystemNow();
        // A forced time stands still: each call returns the same moment until the setting changes.
        if (auto v = ParseIso(forced)) return *v;
        // One warning per device object, since the clock may be read often; a second, different
        // bad value is not reported.
        if (!warned_) {
            warned_ = true;
            Log::Warn("device.now \"{}\" is not an ISO date-time; using the real clock", forced);
        }
        return SystemNow();
    }

    std::string AppName() const override {
        return options_.appName;
    }
    std::string AppId() const override {
        return options_.appId;
    }
    std::string AppVersion() const override {
        return options_.appVersion;
    }

private:
    static std::string SystemLanguage() {
        std::string code;
        // SDL lists the locales in order of preference and ends the list with an entry whose
        // language is null, hence the check on the first one. The list is a single allocation
        // owned by the caller, and LanguageCode copies the text before it is freed.
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            if (locales[0].language) code = LanguageCode(locales[0].language);
            SDL_free(locales);
        }
        // "C" and "POSIX" are locale names that carry no language, and LanguageCode has already
        // lowered them: "C.UTF-8" arrives as "c" and becomes "en".
        return code.empty() || code == "c" || code == "posix" ? "en" : code;
    }

    DesktopServiceOptions options_;
    mutable std::string system_;
    mutable bool warned_ = false;
};

}  // namespace

namespace DesktopServices {
// Only `interactive` counts here; `dialogs` alone brings up in-game boxes but opens no links.
std::unique_ptr<LinkOpener> MakeLinks(const DesktopServiceOptions& o) {
    return std::make_unique<DesktopLinks>(o.interactive);
}
std::unique_ptr<Reachability> MakeReachability(const DesktopServiceOptions&) {
    return std::make_unique<DesktopReachability>();
}
std::unique_ptr<DeviceInfo> MakeDevice(const DesktopServiceOptions& o) {
    return std::make_unique<DesktopDevice>(o);
}
}  // namespace DesktopServices
