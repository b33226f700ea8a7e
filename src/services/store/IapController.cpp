/*
 * Starts store purchases and pays out what a completed one grants. Buy only hands the request to
 * the purchase service; the outcome comes back through the listener that OnEnable adds and
 * OnDisable removes. A completed report runs Grant on the live progress, then the save, then the
 * alert, while a failed one just shows an alert. The table kProducts feeds both the catalogue and
 * the grants, so the name in a report must match a table name exactly.
 */
#include "services/store/IapController.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Purchases.h"
#include "engine/services/Services.h"
#include "services/App.h"
#include "services/TimeApi.h"
#include "services/store/MonthCardRules.h"
#include "services/store/StoreDate.h"
#include "state/Progress.h"
#include "state/SaveGameController.h"

const IapController::Product* IapController::FindProduct(std::string_view productName) {
    for (const Product& p : kProducts)
        if (productName == p.name) return &p;
    return nullptr;
}

std::vector<StoreProduct> IapController::Catalogue() {
    std::vector<StoreProduct> list;
    list.reserve(kProducts.size());
    for (const Product& p : kProducts) list.push_back({p.name, p.id});
    return list;
}

// The table's defaults let one path serve all products: -1 skips the card, hero or pack step.
// "Aasimar Package" gives 100000 coins and 100 diamonds, raises hero 3 and sets key_Pack[0].
bool IapController::Grant(Progress& progress, std::string_view productName, const DateTimeValue& today) {
    const Product* p = FindProduct(productName);
    if (!p) return false;
    progress.wallet.Grant(Currency::Coin, p->coins);
    progress.wallet.Grant(Currency::Diamond, p->diamonds);
    if (p->monthCard >= 0) MonthCardRules::StartCard(progress, p->monthCard, today);
    if (p->packHero >= 0) {
        // A hero already unlocked keeps its level; only level 0 becomes 1.
        if (progress.levelHero[p->packHero] == 0) progress.levelHero[p->packHero] = 1;
        progress.levelStarHero[p->packHero] = kPackStars;
    }
    if (p->pack >= 0) progress.key_Pack[p->pack] = 1;
    return true;
}

std::string IapController::SuccessText(const std::string& productName) {
    return "The purchase of product " + productName + " has completed successfully.";
}

std::string IapController::FailureText(const std::string& productName) {
    return "The purchase of product " + productName + " has failed.";
}

void IapController::Awake() {
    App::Iap = this;
}

void IapController::OnDestroy() {
    // Clears the shared reference only while it still points here, so a controller that registered
    // later stays registered.
    if (App::Iap.Get() == this) App::Iap.Reset();
}

void IapController::OnEnable() {
    // The callbacks hold a Ref and check it at each call, so a report after this component is gone
    // does nothing.
    Ref<IapController> self(this);
    PurchaseListener listener;
    listener.completed = [self](const std::string& name) {
        if (IapController* c = self.Get()) c->EventSuccess(name);
    };
    listener.failed = [self](const std::string& name) {
        if (IapController* c = self.Get()) c->EventFailure(name);
    };
    // Restores are reported but change nothing.
    listener.restoreCompleted = [] {};
    listener.restoreFailed = [] {};
    listener_ = Services::Purchases().AddListener(std::move(listener));
}

void IapController::OnDisable() {
    // 0 means no listener is registered.
    if (listener_ != 0) Services::Purchases().RemoveListener(listener_);
    listener_ = 0;
}

void IapController::Buy(const std::string& productName) {
    if (!Services::Network().HasInternet()) {
        EventFailure(productName);
        return;
    }
    PurchaseService& store = Services::Purchases();
    if (store.IsInitialized()) {
        store.Purchase(productName);
        return;
    }
    EventFailure(productName);
    Services::Alert().Show(App::kDisplayName, kNotInitialisedText);
}

void IapController::EventSuccess(const std::string& productName) {
    if (!Grant(Progress::Live(), productName, StoreDate::Today()))
        Log::Warn("Store: completed purchase of unknown product \"{}\"; nothing granted", productName);
    // Saved after the grant, so the file holds the goods before the player is told.
    SaveGameController::SaveAllGame();
    Services::Alert().Show(App::kDisplayName, SuccessText(productName));
}

void IapController::EventFailure(const std::string& productName) {
    Services::Alert().Show(App::kDisplayName, FailureText(productName));
}
