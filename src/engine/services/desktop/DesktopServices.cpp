/*
 * Builds the full set of desktop services from one set of options and registers each with
 * Services, keeping a copy of the options for later readers.
 */
#include "engine/services/DesktopServices.h"

#include "engine/platform/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "engine/services/Purchases.h"
#include "engine/services/Review.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "engine/services/desktop/DesktopFactories.h"

namespace {
// Created on first use, so a call made before Install finds default options.
DesktopServiceOptions& Options() {
    static DesktopServiceOptions options;
    return options;
}
}  // namespace

namespace DesktopServices {

const DesktopServiceOptions& CurrentOptions() {
    return Options();
}

void Install(const DesktopServiceOptions& options) {
    // Stored before the makers run, so code that reads CurrentOptions while a service is being
    // built sees the new values.
    Options() = options;
    Services::Set(MakeFacebook(options));
    Services::Set(MakeGoogle(options));
    Services::Set(MakePurchases(options));
    Services::Set(MakeAds(options));
    Services::Set(MakeRewardedVideo(options));
    Services::Set(MakeReview(options));
    Services::Set(MakeAlerts(options));
    Services::Set(MakeLinks(options));
    Services::Set(MakeReachability(options));
    Services::Set(MakeDevice(options));
}

}  // namespace DesktopServices
