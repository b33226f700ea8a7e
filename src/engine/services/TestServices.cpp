/*
 * Holds the doubles' scripted answers and installs the whole set. The doubles answer inside the
 * call itself, on the caller's thread, except a review prompt told to wait.
 */
#include "engine/services/TestServices.h"

#include <memory>

#include "engine/services/Services.h"

// The completion callback runs even when the scripted start fails, as the interface promises.
void FakeFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
}

void FakeFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                            std::function<void(const LoginResult&)> callback) {
    lastPermissions = permissions;
    // A refused login also ends an earlier successful one.
    loggedIn = loginSucceeds;
    LoginResult r;
    r.success = loginSucceeds;
    if (loginSucceeds)
        r.userId = userId;
    else
        r.error = "login refused by the test";
    if (callback) callback(r);
}

void FakeGoogle::Authenticate(std::function<void(bool)> callback) {
    authenticated = authSucceeds;
    if (callback) callback(authSucceeds);
}

void FakeReview::Show(const ReviewTexts& texts, std::function<void(ReviewAnswer)> onAnswer) {
    ++shows;
    lastTexts = texts;
    if (autoAnswer) {
        if (onAnswer) onAnswer(answer);
    } else {
        pending_ = std::move(onAnswer);
    }
}

void FakeReview::Answer(ReviewAnswer a) {
    // The callback is taken out before it runs, so it may show a new prompt, and a second Answer
    // does nothing.
    auto fn = std::move(pending_);
    pending_ = nullptr;
    if (fn) fn(a);
}

namespace {
template <typename T>
T* Put() {
    auto p = std::make_unique<T>();
    // The plain pointer is taken before ownership moves into Services; the double's base class
    // selects the Set overload.
    T* raw = p.get();
    Services::Set(std::move(p));
    return raw;
}
}  // namespace

TestServices TestServices::Install() {
    TestServices t;
    t.facebook = Put<FakeFacebook>();
    t.google = Put<FakeGoogle>();
    t.purchases = Put<FakePurchases>();
    t.ads = Put<FakeAds>();
    t.video = Put<FakeRewardedVideo>();
    t.review = Put<FakeReview>();
    t.alerts = Put<FakeAlerts>();
    t.links = Put<FakeLinks>();
    t.network = Put<FakeNetwork>();
    t.device = Put<FakeDevice>();
    return t;
}
