#pragma once
// Desktop stand-ins for the outside services, usable by a player and scripted by settings for
// manual testing (settings.json or --config):
//
//   "login":   { "facebookUserId": "", "googleUserId": "", "fail": false }
//              an empty id means a stable id made once per data folder
//   "ads":     { "interstitialReady": true, "rewardedReady": true, "rewardedOutcome": "watched",
//                "appKey": "", "videoAppId": "", "videoUnitId": "" }   (the ids are secrets)
//              "rewardedOutcome" "skipped": a video that runs to its end is not rewarded
//   "store":   { "initialised": true, "outcome": "success" }          or "failure"
//   "review":  { "answer": "later", "supportEmail": "", "iosAppId": "" }
//   "network": { "online": true }     absent: the machine's network state
//   "device":  { "language": "" }     empty: the system's language
//   "device":  { "now": "" }          an ISO date-time the clock reports instead of the real one
//
// With dialogs (the game, in its window and headless alike, so one recording replays the same
// in both): purchases ask for confirmation, the review prompt and alerts are in-game dialogs.
// Without (tests of the services): the settings answer at once and alerts are logged.
// Interactive (a window): links open in the desktop's handler; otherwise they are logged. Ads
// show a full-screen simulated ad in every case; it ends by itself after its countdown.
#include <string>

struct DesktopServiceOptions {
    bool interactive = false;
    bool dialogs = false;  // implied by interactive
    std::string appName;
    std::string appId;
    std::string appVersion;
};

namespace DesktopServices {

/// Installs every desktop implementation into Services.
void Install(const DesktopServiceOptions& options);

/// The user id of a desktop login ("facebook", "google") when the settings give none: made once
/// and kept in the data folder's desktop-accounts.json.
std::string StableUserId(const std::string& service);

/// Real seconds a simulated ad runs, and how long loading the next one takes.
inline constexpr float kAdSeconds = 5.0f;
inline constexpr float kAdLoadSeconds = 1.5f;

}  // namespace DesktopServices
