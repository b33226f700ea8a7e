#pragma once
// Engine-internal: makers of the desktop implementations, used by Services and Install.
#include <memory>
#include <string>
#include <utility>

#include "engine/services/DesktopServices.h"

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

namespace DesktopServices {

/// Work a service hands to later (posted tasks, dialog buttons) must not outlive the service
/// when a test or the program replaces it: guard it.
class Lifetime {
public:
    template <typename F>
    auto Guard(F fn) const {
        return [w = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) {
            if (!w.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// The options of the last Install (defaults before any).
const DesktopServiceOptions& CurrentOptions();

std::unique_ptr<FacebookService> MakeFacebook(const DesktopServiceOptions& o);
std::unique_ptr<GoogleGamesService> MakeGoogle(const DesktopServiceOptions& o);
std::unique_ptr<PurchaseService> MakePurchases(const DesktopServiceOptions& o);
std::unique_ptr<AdService> MakeAds(const DesktopServiceOptions& o);
std::unique_ptr<RewardedVideoSdk> MakeRewardedVideo(const DesktopServiceOptions& o);
std::unique_ptr<ReviewPrompt> MakeReview(const DesktopServiceOptions& o);
std::unique_ptr<Alerts> MakeAlerts(const DesktopServiceOptions& o);
std::unique_ptr<LinkOpener> MakeLinks(const DesktopServiceOptions& o);
std::unique_ptr<Reachability> MakeReachability(const DesktopServiceOptions& o);
std::unique_ptr<DeviceInfo> MakeDevice(const DesktopServiceOptions& o);

}  // namespace DesktopServices
