#pragma once
// The coin and diamond shop ("SelectMap/Shop"): three offers on the page `typeShop` chosen by
// the map button that opened it, each bought through App.Iap. Closing the shop saves the game.
#include <array>

#include "engine/core/Object.h"
#include "services/MetaPanel.h"

class SpriteRenderer;
class TextMesh;

class SystemShopController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/Shop";
    static constexpr int kOffers = 3;
    static constexpr int kCoinPage = 0;
    static constexpr int kDiamondPage = 1;

    /// Product names by page and offer index.
    static constexpr std::array<std::array<const char*, kOffers>, 2> kOfferProducts{{
        {"1500 Coins", "9000 Coins", "20000 Coins"},
        {"250 Diamonds", "1500 Diamonds", "3500 Diamonds"},
    }};
    static constexpr std::array<const char*, kOffers> nameSpriteCoin{"25coin", "128coinen", "328coinen"};
    static constexpr std::array<const char*, kOffers> nameSpriteDiamond{"25diamond", "128diamonden",
                                                                        "328diamonden"};

    /// 0 coin page, 1 diamond page.
    int typeShop = kCoinPage;
    std::array<Ref<SpriteRenderer>, kOffers> spriteCoin;
    /// What each offer gives, written under its picture.
    std::array<Ref<TextMesh>, kOffers> textAmount;
    Ref<TextMesh> textTitle;

    /// The product of offer `index` on page `page`, or nullptr for any other page or index.
    static const char* OfferProduct(int page, int index);

    void SetOpenIndex(int index) override { typeShop = index; }
    /// Button sound, then Buy of the offer of the button's IndexController index.
    void OnclickBuy(GameObject& button);
    /// The restore button: the store keeps nothing to restore, so it only clicks.
    void RestorePurchase();
    /// Shows the page of `typeShop`.
    void SetPage();

protected:
    void Start() override;
    void OnDestroy() override;
};
