#pragma once
// Purchases through the store's purchase service. Buy asks the service for a product by name;
// the goods are granted when the service reports the purchase completed, once per report, on
// the main thread, and the whole game is saved at once. Every result ends in a native alert
// titled with the application's display name.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

struct DateTimeValue;
struct Progress;
struct StoreProduct;

/// One store product: the name the purchase service knows, the store's product id and
/// what a completed purchase grants.
struct IapProduct {
    const char* name;
    const char* id;
    int coins = 0;
    int diamonds = 0;
    int monthCard = -1;  // card whose purchase day becomes today (its claim day 0), or -1
    int packHero = -1;   // hero unlocked (if locked) and raised to five stars, or -1
    int pack = -1;       // key_Pack flag set to 1, or -1
};

class IapController : public Behaviour {
public:
    using Product = IapProduct;
    static constexpr int kPackStars = 5;
    static constexpr std::array<Product, 10> kProducts{{
        {.name = "1500 Coins", .id = "com.zenmora.oakwarden.1500coin", .coins = 1500000},
        {.name = "9000 Coins", .id = "com.zenmora.oakwarden.9000coin", .coins = 9000000},
        {.name = "20000 Coins", .id = "com.zenmora.oakwarden.20000coin", .coins = 20000000},
        {.name = "250 Diamonds", .id = "com.zenmora.oakwarden.250diamond", .diamonds = 250},
        {.name = "1500 Diamonds", .id = "com.zenmora.oakwarden.1500diamond", .diamonds = 1500},
        {.name = "3500 Diamonds", .id = "com.zenmora.oakwarden.3500diamond", .diamonds = 3500},
        {.name = "Normal Card", .id = "com.zenmora.oakwarden.normalcard", .monthCard = 0},
        {.name = "Fantastic Card", .id = "com.zenmora.oakwarden.fantastic", .monthCard = 1},
        {.name = "Aasimar Package",
         .id = "com.zenmora.oakwarden.aasimarpackage",
         .coins = 100000,
         .diamonds = 100,
         .packHero = 3,
         .pack = 0},
        {.name = "Destiny Package",
         .id = "com.zenmora.oakwarden.destinypackage",
         .coins = 500000,
         .diamonds = 500,
         .packHero = 6,
         .pack = 1},
    }};

    static constexpr const char* kNotInitialisedText = "The purchase of product has not been initialized.";

    /// The product of that name, or nullptr.
    static const Product* FindProduct(std::string_view productName);
    /// The product list as the purchase service is told it.
    static std::vector<StoreProduct> Catalogue();
    /// Applies the grant of the named product to `progress` (every addition saturates); `today`
    /// stamps a month card. A name not in the table grants nothing and returns false.
    static bool Grant(Progress& progress, std::string_view productName, const DateTimeValue& today);

    static std::string SuccessText(const std::string& productName);
    static std::string FailureText(const std::string& productName);

    /// Starts a purchase. No internet: the failure alert. Service not initialised: the failure
    /// alert, then the not-initialised alert. Otherwise the result arrives later as a report.
    void Buy(const std::string& productName);
    /// A completed purchase: grant, save the whole game, success alert.
    void EventSuccess(const std::string& productName);
    /// A failed purchase: the failure alert; nothing changes.
    void EventFailure(const std::string& productName);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
