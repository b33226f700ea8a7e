#pragma once
// The outside services the game talks to, one current implementation each. Game code asks
// here (Services::Ads().IsReady(...)); the program installs the desktop implementations at
// start (DesktopServices::Install) and tests install doubles (TestServices::Install). A slot
// nobody filled gets the desktop implementation on first use (non-interactive unless the
// program installed the desktop services otherwise). Install and access on the main thread.
#include <memory>

class FacebookService;
class GoogleGamesService;
class PurchaseService;
class AdService;
class RewardedVideoSdk;
class ReviewPrompt;
class Alerts;
class LinkOpener;
class Reachability;
class DeviceInfo;

struct Services {
    static FacebookService& Facebook();
    static GoogleGamesService& Google();
    static PurchaseService& Purchases();
    static AdService& Ads();
    static RewardedVideoSdk& RewardedVideo();
    static ReviewPrompt& Review();
    static Alerts& Alert();
    static LinkOpener& Links();
    static Reachability& Network();
    static DeviceInfo& Device();

    static void Set(std::unique_ptr<FacebookService> s);
    static void Set(std::unique_ptr<GoogleGamesService> s);
    static void Set(std::unique_ptr<PurchaseService> s);
    static void Set(std::unique_ptr<AdService> s);
    static void Set(std::unique_ptr<RewardedVideoSdk> s);
    static void Set(std::unique_ptr<ReviewPrompt> s);
    static void Set(std::unique_ptr<Alerts> s);
    static void Set(std::unique_ptr<LinkOpener> s);
    static void Set(std::unique_ptr<Reachability> s);
    static void Set(std::unique_ptr<DeviceInfo> s);

    /// Drops every implementation (the next use installs the defaults again).
    static void Reset();
};
