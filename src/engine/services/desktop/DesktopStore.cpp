// Desktop store: no money changes hands. With a window the player confirms each purchase in an
// in-game box; "store.outcome" decides whether a confirmed purchase succeeds.
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/services/Purchases.h"
#include "engine/services/desktop/DesktopFactories.h"
#include "engine/services/desktop/DesktopUi.h"

namespace {

// Each purchase ends in Post, which reports it later as completed or failed. `busy_` is set only
// while a confirmation box is open.
class DesktopPurchases final : public PurchaseService {
public:
    explicit DesktopPurchases(bool interactive) : interactive_(interactive) {}

    void Initialize(const std::vector<StoreProduct>& products) override { products_ = products; }

    // Follows the setting alone, not whether Initialize was called, so a test can switch the store
    // off and on mid-run.
    bool IsInitialized() const override { return Settings::GetBool("store.initialised", true); }

    void Purchase(const std::string& productName) override {
        if (!IsInitialized()) {
            Post(productName, false);
            return;
        }
        if (busy_) {  // a store handles one purchase at a time
            Log::Info("Store (desktop): \"{}\" refused, another purchase is waiting for confirmation",
                      productName);
            Post(productName, false);
            return;
        }
        // With no box there is nothing to wait for, so `busy_` stays false and several purchases
        // may be posted in a row.
        if (!interactive_) {
            Post(productName, ScriptedSuccess());
            return;
        }
        // Cleared by Finish, which both buttons call. Cancel is the quiet button, so a box lost to
        // a scene unload also ends there as a failed purchase instead of blocking the store.
        busy_ = true;
        std::string message = "Buy \"" + productName + "\"?";
        // The id is only shown. A name missing from the product list can still be bought; the box
        // just leaves this line out.
        if (const StoreProduct* p = Find(productName)) message += "\nProduct " + p->id + ".";
        message += "\nThis is a test store: nothing is charged.";
        // "store.outcome" is read when Buy is tapped, not when the box opens. The guards turn the
        // buttons into no-ops once this service is gone, since the box may outlive it.
        DesktopUi::ShowModal(
            "Confirm purchase", message,
            {{"Buy", life_.Guard([this, productName] { Finish(productName, ScriptedSuccess()); }), true},
             {"Cancel", life_.Guard([this, productName] { Finish(productName, false); }), false}});
    }

    void RestorePurchases() override {
        // Reports success without completing any product, as no record of past purchases is kept
        // here.
        MainThread::Post(life_.Guard([this] { NotifyRestore(true); }));
    }

private:
    static bool ScriptedSuccess() {
        const std::string outcome = Settings::GetString("store.outcome", "success");
        if (outcome != "success" && outcome != "failure")
            Log::Once(LogLevel::Warning, "store.outcome",
                      "setting store.outcome should be \"success\" or \"failure\"; using success");
        // Anything but "failure" succeeds: "fail" logs the warning and still completes the
        // purchase.
        return outcome != "failure";
    }

    // The pointer leads into `products_` and is valid only until Initialize replaces the list.
    const StoreProduct* Find(const std::string& name) const {
        for (const auto& p : products_)
            if (p.name == name) return &p;
        return nullptr;
    }

    void Finish(const std::string& productName, bool ok) {
        // Freed before the result is posted, so a listener that starts another purchase from the
        // notification is not refused.
        busy_ = false;
        Post(productName, ok);
    }

    // Results come as notifications, never inside the call that asked.
    void Post(const std::string& productName, bool ok) {
        Log::Info("Store (desktop): purchase of \"{}\" {}", productName, ok ? "completed" : "failed");
        // The name is captured by value because the task runs after the caller's string may be
        // gone. If the service is replaced first, the guard drops the notification.
        MainThread::Post(life_.Guard([this, productName, ok] {
            if (ok)
                NotifyCompleted(productName);
            else
                NotifyFailed(productName);
        }));
    }

    bool interactive_;
    bool busy_ = false;
    std::vector<StoreProduct> products_;
    DesktopServices::Lifetime life_;
};

}  // namespace

namespace DesktopServices {
std::unique_ptr<PurchaseService> MakePurchases(const DesktopServiceOptions& o) {
    return std::make_unique<DesktopPurchases>(o.interactive || o.dialogs);
}
}  // namespace DesktopServices
