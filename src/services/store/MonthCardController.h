#pragma once
// The month card panel ("SelectMap/MonthCard"): per card a button that buys the card when it is
// for sale (its price), claims today's diamonds while the card runs ("Receive"), and is disabled
// once today's are claimed ("Received"). The button always does what the panel shows.
#include <array>

#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "services/store/MonthCardRules.h"

class TextMesh;

class MonthCardController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/MonthCard";
    static constexpr int kCards = MonthCardRules::kCards;
    static constexpr std::array<const char*, kCards> priceMonthCard{"4.99$", "9.99$"};
    static constexpr const char* kReceiveText = "Receive";
    static constexpr const char* kReceivedText = "Received";
    static constexpr const char* kSpriteButton = "anniu";
    static constexpr const char* kSpriteReceived = "yilingbut";

    std::array<Ref<GameObject>, kCards> btnBuy;
    std::array<Ref<TextMesh>, kCards> textMeshBuy;

    /// Shows each card's look for today.
    void SetMonthCard();
    /// Card from the button's IndexController index: buy, claim or nothing, as the panel shows;
    /// then refresh.
    void OnclickBtnBuy(GameObject& button);

protected:
    void Start() override;
    void Update() override;

private:
    // The stored days last shown, so a purchase completing while the panel is open shows at once.
    std::array<int, kCards> shownBought_{};
    std::array<int, kCards> shownClaimed_{};
};
