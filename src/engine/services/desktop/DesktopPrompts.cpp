// Desktop review prompt and alerts: in-game boxes with a window, the settings' answer (review)
// or a log line (alerts) without one.
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/services/Device.h"
#include "engine/services/Review.h"
#include "engine/services/desktop/DesktopFactories.h"
#include "engine/services/desktop/DesktopUi.h"
#include "engine/ui/UiJournal.h"

namespace {

class DesktopReview final : public ReviewPrompt {
public:
    explicit DesktopReview(bool interactive) : interactive_(interactive) {}

    void Show(const ReviewTexts& texts, std::function<void(ReviewAnswer)> onAnswer) override {
        // Holds a copy of the callback and no pointer to this object, so a box or posted task can
        // still answer after the service has been replaced.
        auto answer = [onAnswer](ReviewAnswer a) {
            Log::Info("Review prompt (desktop): {}", ReviewAnswerName(a));
            if (onAnswer) onAnswer(a);
        };
        if (!interactive_) {
            // The scripted answer is read now, while posting; only its delivery waits, so the
            // callback does not run inside Show.
            MainThread::Post([answer, a = ScriptedAnswer()] { answer(a); });
            return;
        }
        // Order matters: if the scene unloads with the box open, ShowModal gives the first quiet
        // (non-primary) button's answer. Postpone must therefore stay ahead of Refuse, or an
        // unread prompt would count as a refusal. ShowModal keeps at most four buttons, and the
        // fixed names let play scripts find them whatever the labels say.
        DesktopUi::ShowModal(texts.title, texts.message,
                             {{texts.rateButton, [answer] { answer(ReviewAnswer::Rate); }, true, "btnRate"},
                              {texts.feedbackButton, [answer] { answer(ReviewAnswer::Feedback); }, true,
                               "btnFeedback"},
                              {texts.postponeButton, [answer] { answer(ReviewAnswer::Postpone); }, false, "btnLater"},
                              {texts.refuseButton, [answer] { answer(ReviewAnswer::Refuse); }, false, "btnRefuse"}});
    }

private:
    static ReviewAnswer ScriptedAnswer() {
        // Doubles as the fallback, which relies on ParseReviewAnswer leaving `a` untouched when it
        // returns false.
        ReviewAnswer a = ReviewAnswer::Postpone;
        const std::string text = Settings::GetString("review.answer", "later");
        if (!ParseReviewAnswer(text, a))
            Log::Once(LogLevel::Warning, "review.answer",
                      "setting review.answer should be \"rate\", \"feedback\", \"later\" or \"refuse\"; "
                      "using later");
        return a;
    }

    bool interactive_;
};

// `dialogs_` chooses between a box and an immediate close; `window_` only sets the log level. With
// dialogs but no window, an alert is both shown and logged at Info.
class DesktopAlerts final : public Alerts {
public:
    DesktopAlerts(bool dialogs, bool window) : dialogs_(dialogs), window_(window) {}

    void Show(const std::string& title, const std::string& message, std::function<void()> onClosed) override {
        // Without a window the log is the only place a person sees the alert.
        if (window_)
            Log::Debug("Alert \"{}\": {}", title, message);
        else
            Log::Info("Alert \"{}\": {}", title, message);
        // Reports and play scripts see alerts like the game's own message dialogs.
        UiJournal::AddNotice(message);
        // With no box the alert counts as closed straight away, but the callback is still posted
        // so that it does not run inside Show.
        if (!dialogs_) {
            if (onClosed) MainThread::Post(std::move(onClosed));
            return;
        }
        // As the only button, OK is also what ShowModal falls back on when the scene unloads, so
        // `onClosed` runs once either way. An empty callback is fine there.
        DesktopUi::ShowModal(title, message, {{"OK", std::move(onClosed), true}});
    }

private:
    bool dialogs_;
    bool window_;
};

}  // namespace

namespace DesktopServices {
// Either option brings up the box, so `interactive_` in DesktopReview is also true for dialogs
// without a window.
std::unique_ptr<ReviewPrompt> MakeReview(const DesktopServiceOptions& o) {
    return std::make_unique<DesktopReview>(o.interactive || o.dialogs);
}
std::unique_ptr<Alerts> MakeAlerts(const DesktopServiceOptions& o) {
    return std::make_unique<DesktopAlerts>(o.interactive || o.dialogs, o.interactive);
}
}  // namespace DesktopServices
