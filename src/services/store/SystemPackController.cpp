/*
 * Turns the panel's pack type into a product name and asks the store for it, then refreshes the
 * team panel and closes without waiting for the purchase's outcome.
 */
#include "services/store/SystemPackController.h"

#include "services/App.h"
#include "services/AudioController.h"
#include "services/store/IapController.h"

const char* SystemPackController::PackProduct(int type) {
    return type >= 0 && type < static_cast<int>(kProducts.size()) ? kProducts[type] : nullptr;
}

void SystemPackController::OnclickBuyPack() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // An unknown type buys nothing, but the refresh and the close still happen.
    if (const char* product = PackProduct(typePack))
        if (IapController* iap = App::Iap.Get()) iap->Buy(product);
    // Before the store answers: the team panel shows what key_Pack says now.
    if (SetPack) SetPack();
    CloseNow();
}
