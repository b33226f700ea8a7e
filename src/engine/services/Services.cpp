/*
 * Holds the single current implementation of each outside service and the non-virtual code that
 * the service interfaces share. An accessor goes through Get, which fills an empty slot from a
 * desktop factory and returns a reference; Set replaces a slot and Reset empties them all. The
 * second half delivers notifications: a service calls its protected Notify or Report method, which
 * copies the registered callbacks and then calls the copies. Purchase listeners have no lock,
 * while ad and video handlers are guarded by a mutex because their reports may come from any
 * thread.
 */
#include "engine/services/Services.h"

#include "engine/services/Ads.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/Device.h"
#include "engine/services/Purchases.h"
#include "engine/services/Review.h"
#include "engine/services/Social.h"
#include "engine/services/desktop/DesktopFactories.h"

namespace {
// Owns the services; an empty pointer means the slot has not been filled yet.
struct Registry {
    std::unique_ptr<FacebookService> facebook;
    std::unique_ptr<GoogleGamesService> google;
    std::unique_ptr<PurchaseService> purchases;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<RewardedVideoSdk> video;
    std::unique_ptr<ReviewPrompt> review;
    std::unique_ptr<Alerts> alerts;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<Reachability> network;
    std::unique_ptr<DeviceInfo> device;
};

// The function-local static is built on first call, so services can be used during another file's
// static initialisation without depending on link order.
Registry& R() {
    static Registry r;
    return r;
}

// A slot nobody filled gets the desktop implementation (non-interactive unless the program
// installed the desktop services with other options).
template <typename T, typename Make>
T& Get(std::unique_ptr<T>& slot, Make make) {
    // The factory runs only for an empty slot, so an implementation installed earlier with Set
    // wins. The returned reference lasts until that slot is Set again or Reset.
    if (!slot) slot = make(DesktopServices::CurrentOptions());
    return *slot;
}
}  // namespace

FacebookService& Services::Facebook() {
    return Get(R().facebook, DesktopServices::MakeFacebook);
}
GoogleGamesService& Services::Google() {
    return Get(R().google, DesktopServices::MakeGoogle);
}
PurchaseService& Services::Purchases() {
    return Get(R().purchases, DesktopServices::MakePurchases);
}
AdService& Services::Ads() {
    return Get(R().ads, DesktopServices::MakeAds);
}
RewardedVideoSdk& Services::RewardedVideo() {
    return Get(R().video, DesktopServices::MakeRewardedVideo);
}
ReviewPrompt& Services::Review() {
    return Get(R().review, DesktopServices::MakeReview);
}
Alerts& Services::Alert() {
    return Get(R().alerts, DesktopServices::MakeAlerts);
}
LinkOpener& Services::Links() {
    return Get(R().links, DesktopServices::MakeLinks);
}
Reachability& Services::Network() {
    return Get(R().network, DesktopServices::MakeReachability);
}
DeviceInfo& Services::Device() {
    return Get(R().device, DesktopServices::MakeDevice);
}

// Replacing a service destroys the previous one, along with the listeners or handlers it held, so
// references from the accessors must not be kept across a Set. A null pointer empties the slot,
// and the next access builds the desktop default. The other overloads work the same way.
void Services::Set(std::unique_ptr<FacebookService> s) {
    R().facebook = std::move(s);
}
void Services::Set(std::unique_ptr<GoogleGamesService> s) {
    R().google = std::move(s);
}
void Services::Set(std::unique_ptr<PurchaseService> s) {
    R().purchases = std::move(s);
}
void Services::Set(std::unique_ptr<AdService> s) {
    R().ads = std::move(s);
}
void Services::Set(std::unique_ptr<RewardedVideoSdk> s) {
    R().video = std::move(s);
}
void Services::Set(std::unique_ptr<ReviewPrompt> s) {
    R().review = std::move(s);
}
void Services::Set(std::unique_ptr<Alerts> s) {
    R().alerts = std::move(s);
}
void Services::Set(std::unique_ptr<LinkOpener> s) {
    R().links = std::move(s);
}
void Services::Set(std::unique_ptr<Reachability> s) {
    R().network = std::move(s);
}
void Services::Set(std::unique_ptr<DeviceInfo> s) {
    R().device = std::move(s);
}

void Services::Reset() {
    // Assigning a fresh registry destroys every installed service and leaves all slots empty.
    R() = Registry{};
}

// ---- Shared parts of the interfaces ----

int PurchaseService::AddListener(PurchaseListener listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove someone
    // else's listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

// An unknown or already removed id changes nothing.
void PurchaseService::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == id) {
            // Erasing invalidates the iterator, so the loop must end here.
            listeners_.erase(it);
            return;
        }
}

// Listeners may add or remove listeners while being told: work on a copy.
void PurchaseService::NotifyCompleted(const std::string& productName) {
    // Because the round runs over the copy, a listener removed by an earlier callback is still
    // called this time, and one added meanwhile first hears the next notification.
    const auto copy = listeners_;
    for (const auto& e : copy)
        if (e.listener.completed) e.listener.completed(productName);
}

void PurchaseService::NotifyFailed(const std::string& productName) {
    const auto copy = listeners_;
    for (const auto& e : copy)
        if (e.listener.failed) e.listener.failed(productName);
}

void PurchaseService::NotifyRestore(bool ok) {
    const auto copy = listeners_;
    for (const auto& e : copy) {
        // Each listener gets just one of its two restore callbacks, and an unset one is skipped.
        const auto& fn = ok ? e.listener.restoreCompleted : e.listener.restoreFailed;
        if (fn) fn();
    }
}

// The mutex covers only the swap: a report that copied the old handler just before may still call
// it after this returns.
void AdService::SetReportHandler(std::function<void(AdReport)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void AdService::Report(AdReport report) {
    std::function<void(AdReport)> handler;
    {
        // The handler is copied under the lock but called after it is released. The mutex is not
        // recursive, so a handler that called SetReportHandler with the lock held would deadlock.
        std::lock_guard lock(mutex_);
        handler = handler_;
    }
    if (handler) handler(report);
}

void RewardedVideoSdk::SetHandlers(RewardedVideoHandlers handlers) {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

// Takes the three handlers as one consistent set, so the Notify methods can call them with the
// mutex released.
RewardedVideoHandlers RewardedVideoSdk::Copy() {
    std::lock_guard lock(mutex_);
    return handlers_;
}

void RewardedVideoSdk::NotifyLoaded() {
    if (auto h = Copy(); h.loaded) h.loaded();
}

void RewardedVideoSdk::NotifyFailedToLoad(const std::string& message) {
    if (auto h = Copy(); h.failedToLoad) h.failedToLoad(message);
}

void RewardedVideoSdk::NotifyRewarded(const std::string& rewardType, double amount) {
    if (auto h = Copy(); h.rewarded) h.rewarded(rewardType, amount);
}

// Matching is exact and case-sensitive; on false, `out` keeps its old value.
bool ParseReviewAnswer(const std::string& text, ReviewAnswer& out) {
    if (text == "rate")
        out = ReviewAnswer::Rate;
    else if (text == "feedback")
        out = ReviewAnswer::Feedback;
    else if (text == "later" || text == "postpone")
        out = ReviewAnswer::Postpone;
    else if (text == "refuse")
        out = ReviewAnswer::Refuse;
    else
        return false;
    return true;
}

// Gives the words ParseReviewAnswer accepts. "postpone" does not survive a round trip: it parses
// to Postpone, which is named "later".
const char* ReviewAnswerName(ReviewAnswer answer) {
    switch (answer) {
        case ReviewAnswer::Rate:
            return "rate";
        case ReviewAnswer::Feedback:
            return "feedback";
        case ReviewAnswer::Postpone:
            return "later";
        case ReviewAnswer::Refuse:
            return "refuse";
    }
    // Reached only by a value outside the enum.
    return "later";
}
