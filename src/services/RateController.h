#pragma once
// The rating prompt and the store page. Choosing "rate" opens the store and sets
// GameManager::rate, after which the game stops asking.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Review.h"

class RateController : public Behaviour {
public:
    /// Store id of the iOS app (setting "review.iosAppId").
    std::string IosAppId;
    /// Where feedback goes (setting "review.supportEmail").
    std::string supportEmail;
    ReviewTexts texts;

    void ShowPrompt();
    /// The game's page in the store app.
    void OpenStore();
    /// What the prompt's answer does (public for the prompt's callback and tests).
    void OnAnswer(ReviewAnswer answer);

    /// "market://details?id=" + the application identifier.
    static std::string StoreUrl();

protected:
    void Awake() override;
    void OnDestroy() override;
};
