#pragma once
// The daily sign-in panel "SelectMap/SignIn": the 14-day calendar with each day's reward, the
// frame on the current day and the claim button "btnReceive" (SignInRules::Claim). With no day
// unlocked there is no current day: no frame and a disabled button.
#include <array>

#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

class GameObject;
class TextMesh;

class SignInController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/SignIn";

    Ref<GameObject> btnReceive;
    Ref<TextMesh> textMeshbtnReceive;
    std::array<Ref<GameObject>, GameManager::kSignInDays> posBonus;
    std::array<Ref<GameObject>, GameManager::kSignInDays> imgReceived;
    Ref<GameObject> Selected;
    int countPos = -1;

    void SetBonus();
    void OnclickReceive();
    void OnclickClose() override;

protected:
    void Start() override;

private:
    void SetButton(bool enabled, const char* text);
};
