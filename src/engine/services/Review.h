#pragma once
// The store-review prompt: asks the player and answers once with one of four choices, on the
// main thread.
#include <functional>
#include <string>

enum class ReviewAnswer { Refuse, Postpone, Feedback, Rate };

struct ReviewTexts {
    std::string title = "Enjoying the game?";
    std::string message = "If you like it, please take a moment to rate it. Thank you for your support!";
    std::string rateButton = "Rate now";
    std::string feedbackButton = "Send feedback";
    std::string postponeButton = "Later";
    std::string refuseButton = "No, thanks";
};

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void Show(const ReviewTexts& texts, std::function<void(ReviewAnswer)> onAnswer) = 0;
};

/// Reads "rate", "feedback", "later" (or "postpone") and "refuse"; false for anything else.
bool ParseReviewAnswer(const std::string& text, ReviewAnswer& out);
const char* ReviewAnswerName(ReviewAnswer answer);
