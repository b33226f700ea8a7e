/*
 * Fills the three offer slots for the page in typeShop and passes a tapped offer's product name to
 * the store. Labels and purchases both look products up through OfferProduct, so an offer's
 * picture, amount and product share one index. typeShop has to be set before Start, which draws
 * the page once; a later change shows only after another SetPage.
 */
#include "services/store/SystemShopController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/IndexController.h"
#include "services/store/IapController.h"
#include "services/store/StoreText.h"
#include "state/SaveGameController.h"

const char* SystemShopController::OfferProduct(int page, int index) {
    if (page < 0 || page >= static_cast<int>(kOfferProducts.size()) || index < 0 || index >= kOffers)
        return nullptr;
    return kOfferProducts[page][index];
}

void SystemShopController::Start() {
    OpenBoard();
    SetPage();
}

void SystemShopController::SetPage() {
    const bool diamonds = typeShop == kDiamondPage;
    if (TextMesh* t = textTitle.Get()) t->text = diamonds ? "Diamonds" : "Coins";
    for (int i = 0; i < kOffers; ++i) {
        if (SpriteRenderer* s = spriteCoin[i].Get())
            s->SetSprite(diamonds ? nameSpriteDiamond[i] : nameSpriteCoin[i]);
        const char* name = OfferProduct(diamonds ? kDiamondPage : kCoinPage, i);
        // The amount comes from the product's record, not from its name; an unknown product leaves
        // the text as it was.
        const IapProduct* p = IapController::FindProduct(name ? name : "");
        if (TextMesh* t = textAmount[i].Get(); t && p)
            t->text = StoreText::Thousands(diamonds ? p->diamonds : p->coins);
    }
}

void SystemShopController::OnclickBuy(GameObject& button) {
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = button.GetComponent<IndexController>();
    // On the diamond page, index 1 gives "1500 Diamonds". A button without an IndexController, or
    // with an index outside 0..2, buys nothing.
    const char* product = index ? OfferProduct(typeShop, index->index) : nullptr;
    if (!product) return;
    if (IapController* iap = App::Iap.Get()) iap->Buy(product);
}

void SystemShopController::RestorePurchase() {
    AudioController::Play(&AudioController::SoundButtonAll);
}

void SystemShopController::OnDestroy() {
    // Closed by the player (not torn down with the scene): the close animation has ended.
    if (closing()) SaveGameController::SaveAllGame();
}
