// The store's panels: "SelectMap/Shop", "SelectMap/packLunara", "SelectMap/packMiss",
// "SelectMap/MonthCard" and "SelectMap/SystemGift". Each is a MetaPanel frame (shield, board,
// title, "btnclose") with its own content on the board.
#include "services/store/StorePrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiButton.h"
#include "services/IndexController.h"
#include "services/store/IapController.h"
#include "services/store/MonthCardController.h"
#include "services/store/MonthCardRules.h"
#include "services/store/StoreText.h"
#include "services/store/SystemGiftController.h"
#include "services/store/SystemPackController.h"
#include "services/store/SystemShopController.h"
#include "state/GameManager.h"

namespace {

// kInk is the default text colour below; kGold is for the shop's amounts.
constexpr Color kInk = Color::FromRGBA8(0x2a, 0x1a, 0x12);
constexpr Color kGold = Color::FromRGBA8(0xff, 0xe3, 0x8a);
// Board content sits just in front of the frame.
constexpr float kFront = -0.02f;

// Adds a child object with one sprite and returns its renderer, so a builder can hand it to a
// controller. The position is relative to the parent, and scale sets the sprite's size rather than
// the object's transform. The order layers the pieces: in the shop, the plate at 2 lies under the
// picture at 4.
SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const std::string& key, Vec3 at,
                       float scale = 1, int order = 3) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>(key);
    s->size = {scale, scale};
    s->sortingOrder = order;
    return s;
}

// Settings for Text, written with designated initialisers so that a call names only what differs
// from the defaults.
struct TextStyle {
    float size = 0.3f;
    Color color = kInk;
    bool outline = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

// Adds a bold text as a child object. Its sorting order of 6 lies above the pictures, which use 3
// to 5, and below the store buttons at 10.
TextMesh* Text(GameObject* parent, const std::string& name, const std::string& text, Vec3 at,
               TextStyle style = {}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    auto* t = o->AddComponent<TextMesh>(text);
    t->characterSize = style.size;
    t->color = style.color;
    t->bold = true;
    t->outline = style.outline;
    t->anchor = style.anchor;
    t->sortingOrder = 6;
    return t;
}

// The look every store button shares; the callers add the handler.
UiButtonDef StoreButtonDef(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                           const std::string& label, float scale) {
    UiButtonDef b;
    b.name = name;
    b.parent = parent;
    b.localPosition = at;
    b.sprite = sprite;
    b.spriteSize = {scale, scale};
    b.sortingOrder = 10;
    b.label = label;
    // The label shrinks with the button: "Restore", at scale 0.62, gets a label size of about
    // 0.17.
    b.labelSize = 0.28f * scale;
    b.labelOutline = true;
    return b;
}

// A button whose handler gets the tapped object (read by IndexController-based handlers).
template <typename C>
GameObject* Button(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                   const std::string& label, Ref<C> self, void (C::*handler)(GameObject&), float scale = 1) {
    UiButtonDef b = StoreButtonDef(parent, name, sprite, at, label, scale);
    // The handler outlives this call, so it captures the Ref by value and looks the controller up
    // at each tap; once the controller is gone, a tap does nothing.
    b.onClick = [self, handler](GameObject& tapped) {
        if (C* c = self.Get()) (c->*handler)(tapped);
    };
    return UiButton::Create(b);
}

// The same button for handlers that take no argument; the signature of the member pointer selects
// the overload.
template <typename C>
GameObject* Button(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                   const std::string& label, Ref<C> self, void (C::*handler)(), float scale = 1) {
    UiButtonDef b = StoreButtonDef(parent, name, sprite, at, label, scale);
    b.onClick = [self, handler](GameObject&) {
        if (C* c = self.Get()) (c->*handler)();
    };
    return UiButton::Create(b);
}

// ---- Shop ---------------------------------------------------------------------------------------

GameObject* BuildShop() {
    // The builders share one order: frame, controller on the root, Attach, then the content. The
    // controller has to exist first because the buttons capture a Ref to it and its fields receive
    // the parts as they are made.
    auto f = MetaPanel::BuildFrame({.name = "Shop", .title = "Shop", .size = {7.8f, 4.9f}});
    auto* c = f.root->AddComponent<SystemShopController>();
    c->Attach(f);
    Ref<SystemShopController> self(c);
    // The title is looked up by its object name; if the frame has no such child, textTitle stays
    // unset.
    if (Transform* title = f.board->transform().Find("Title"))
        c->textTitle = title->gameObject().GetComponent<TextMesh>();
    for (int i = 0; i < SystemShopController::kOffers; ++i) {
        // Offers 0, 1 and 2 stand at x = -2.45, 0 and 2.45. The row is centred only for three
        // offers, so another count needs another offset.
        const float x = (i - 1) * 2.45f;
        GameObject* offer = GameObject::Create("Offer" + std::to_string(i), f.board);
        offer->transform().localPosition = {x, 0.2f, kFront};
        Sprite(offer, "Plate", "storeOffer", {0, 0, 0}, 0.9f, 2);
        c->spriteCoin[i] =
            Sprite(offer, "Picture", SystemShopController::nameSpriteCoin[i], {0, 0.38f, 0}, 0.78f, 4);
        // Left empty here; the controller receives the text object along with the picture.
        c->textAmount[i] =
            Text(offer, "Amount", "", {0, -0.675f, 0}, {.size = 0.3f, .color = kGold, .outline = true});
        GameObject* buy = Button(f.board, "btnBuy" + std::to_string(i), "anniu", {x, -1.55f, kFront}, "Buy",
                                 self, &SystemShopController::OnclickBuy);
        // Puts the offer's number on the button, the same index that spriteCoin and textAmount
        // use.
        buy->AddComponent<IndexController>(i);
    }
    Button(f.board, "btnRestore", "anniu", {-2.95f, 1.85f, kFront}, "Restore", self,
           &SystemShopController::RestorePurchase, 0.62f);
    return f.root;
}

// ---- Packs --------------------------------------------------------------------------------------

struct PackLook {
    const char* card;  // hero card sprite
    // Index into GameManager::nameHr, for the name on the panel.
    int hero;
};
// Indexed by typePack. Heroes 3 and 6 are also the packHero values in IapController::kProducts;
// the panel shows the hero from this table while the purchase grants the one from that table, so
// change them together.
constexpr PackLook kPackLooks[2] = {{"LunaraNightshadeCard", 3}, {"CorsaireCard", 6}};

GameObject* BuildPack(int typePack) {
    // Each name in SystemPackController::kProducts must also be in IapController's table, because
    // the coins and diamonds below are read through this pointer.
    const IapProduct* product = IapController::FindProduct(SystemPackController::kProducts[typePack]);
    const PackLook& look = kPackLooks[typePack];
    auto f = MetaPanel::BuildFrame({.name = typePack == 0 ? "packLunara" : "packMiss",
                                    .title = SystemPackController::kProducts[typePack]});
    auto* c = f.root->AddComponent<SystemPackController>();
    c->Attach(f);
    // Both packs use the same controller class, and this number tells it which one it serves.
    c->typePack = typePack;
    Ref<SystemPackController> self(c);

    GameObject* hero = GameObject::Create("Hero", f.board);
    hero->transform().localPosition = {-1.55f, -0.05f, kFront};
    Sprite(hero, "Glow", "packGlow", {0, 0.1f, 0}, 0.85f, 2);
    Sprite(hero, "Card", look.card, {0, 0.15f, 0}, 0.8f, 4);
    // Five stars stand at x = -0.68, -0.34, 0, 0.34 and 0.68. The 2 is the middle index of five,
    // so it has to change along with kPackStars.
    for (int s = 0; s < IapController::kPackStars; ++s)
        Sprite(hero, "Star" + std::to_string(s), "starCard", {(s - 2) * 0.34f, -0.98f, 0}, 1, 6);

    GameObject* gifts = GameObject::Create("Contents", f.board);
    gifts->transform().localPosition = {1.3f, 0, kFront};
    Sprite(gifts, "Ribbon", "packRibbon", {0, 0.95f, 0}, 0.62f, 3);
    Text(gifts, "HeroName", GameManager::nameHr[look.hero], {0, 1.02f, 0},
         {.size = 0.34f, .color = Color::White(), .outline = true});
    Text(gifts, "Stars", "Five-star hero", {0, 0.42f, 0}, {.size = 0.26f});
    Sprite(gifts, "CoinIcon", "coin2", {-0.85f, -0.12f, 0}, 0.7f, 4);
    // The amounts come from the product record that Grant pays from, so the panel and the payout
    // cannot drift apart.
    Text(gifts, "Coins", StoreText::Thousands(product->coins), {-0.4f, -0.12f, 0},
         {.size = 0.32f, .anchor = TextAnchor::MiddleLeft});
    Sprite(gifts, "DiamondIcon", "diamond2", {-0.85f, -0.72f, 0}, 0.7f, 4);
    Text(gifts, "Diamonds", StoreText::Thousands(product->diamonds), {-0.4f, -0.72f, 0},
         {.size = 0.32f, .anchor = TextAnchor::MiddleLeft});
    Button(f.board, "btnBuyPack", "summonbut", {1.3f, -1.45f, kFront}, "Buy", self,
           &SystemPackController::OnclickBuyPack);
    return f.root;
}

// ---- Month cards --------------------------------------------------------------------------------

GameObject* BuildMonthCard() {
    // In card order, like kProducts and kDailyDiamonds: 0 is the normal card, 1 the fantastic one.
    static constexpr const char* kArt[MonthCardRules::kCards] = {"monthCardNormal", "monthCardFantastic"};
    auto f = MetaPanel::BuildFrame({.name = "MonthCard", .title = "Month Cards", .size = {7.6f, 4.6f}});
    auto* c = f.root->AddComponent<MonthCardController>();
    c->Attach(f);
    Ref<MonthCardController> self(c);
    for (int i = 0; i < MonthCardRules::kCards; ++i) {
        // There are only two places: card 0 on the left and any other on the right, so a third
        // card would cover the second.
        const float x = i == 0 ? -1.8f : 1.8f;
        GameObject* card = GameObject::Create("Card" + std::to_string(i), f.board);
        card->transform().localPosition = {x, 0, kFront};
        Sprite(card, "Art", kArt[i], {0, 0.5f, 0}, 1, 3);
        Text(card, "Name", MonthCardRules::kProducts[i], {0, -0.5f, 0}, {.size = 0.32f});
        // kLastDay counts the days after the purchase day, so the purchase day itself is added: 29
        // + 1 = 30 days.
        Text(card, "Reward",
             "+" + NumberText::Count(MonthCardRules::kDailyDiamonds[i]) + " diamonds a day for " +
                 std::to_string(MonthCardRules::kLastDay + 1) + " days",
             {0, -0.88f, 0}, {.size = 0.19f});
        // Made with the for-sale sprite and price; the controller's Start then sets the look that
        // applies today.
        GameObject* buy = Button(f.board, "btnBuy" + std::to_string(i), MonthCardController::kSpriteButton,
                                 {x, -1.5f, kFront}, MonthCardController::priceMonthCard[i], self,
                                 &MonthCardController::OnclickBtnBuy);
        // OnclickBtnBuy reads the card number from this component; without it, a tap would play
        // the sound and do nothing more.
        buy->AddComponent<IndexController>(i);
        c->btnBuy[i] = buy;
        // The price text is the button's own "Label" child. The controller keeps it so that
        // SetMonthCard can change it to "Receive" or "Received"; if it is not found, the text is
        // simply not updated.
        if (Transform* label = buy->transform().Find("Label"))
            c->textMeshBuy[i] = label->gameObject().GetComponent<TextMesh>();
    }
    return f.root;
}

// ---- Video gift ---------------------------------------------------------------------------------

GameObject* BuildGift() {
    auto f = MetaPanel::BuildFrame({.name = "SystemGift", .title = "Gift", .size = {5.8f, 4.2f}});
    auto* c = f.root->AddComponent<SystemGiftController>();
    c->Attach(f);
    Ref<SystemGiftController> self(c);
    Sprite(f.board, "Box", "giftBox", {-1.35f, 0.25f, kFront}, 0.85f, 3);

    // bonusDiamond and bonusSoul stand at the same spot on the board and would overlap if shown
    // together. Each groups its picture and amount under one object, which the controller
    // receives, so a whole reward can be switched at once.
    GameObject* diamond = GameObject::Create("bonusDiamond", f.board);
    diamond->transform().localPosition = {1.2f, 0.3f, kFront};
    Sprite(diamond, "Icon", "diamond3", {0, 0.15f, 0}, 1.2f, 4);
    Text(diamond, "Amount", "x" + NumberText::Count(GiftReward::kDiamonds), {0, -0.65f, 0}, {.size = 0.34f});
    c->bonusDiamond = diamond;

    GameObject* soul = GameObject::Create("bonusSoul", f.board);
    soul->transform().localPosition = {1.2f, 0.3f, kFront};
    Sprite(soul, "Plate", "Herosbg5", {0, 0.15f, 0}, 0.95f, 3);
    // Starts with the icon of hero 0; the controller gets the renderer, through which the head can
    // be changed to another hero's.
    c->spriteHead = Sprite(soul, "Head", GameManager::nameIconHr[0], {0, 0.15f, 0}, 0.95f, 4);
    Sprite(soul, "Stone", "giftSoul", {0.5f, -0.3f, 0}, 0.6f, 5);
    Text(soul, "Amount", "x" + NumberText::Count(GiftReward::kSoulStones), {0, -0.65f, 0}, {.size = 0.34f});
    c->bonusSoul = soul;

    Text(f.board, "Caption", "Watch a video to receive the gift", {0, -0.85f, kFront}, {.size = 0.24f});
    Button(f.board, "btnWatch", "summonbut", {0, -1.45f, kFront}, "Watch", self,
           &SystemGiftController::OnclickWatch);
    return f.root;
}

}  // namespace

namespace StorePrefabs {
// Hands over the builder functions without calling them, so registering creates no panel by
// itself.
void Register() {
    Resources::Register(SystemShopController::kResource, BuildShop);
    // BuildPack needs a pack number, so a small lambda supplies it. The index in kResources and
    // the number passed must agree, or a resource name would open the other pack.
    Resources::Register(SystemPackController::kResources[0], [] { return BuildPack(0); });
    Resources::Register(SystemPackController::kResources[1], [] { return BuildPack(1); });
    Resources::Register(MonthCardController::kResource, BuildMonthCard);
    Resources::Register(SystemGiftController::kResource, BuildGift);
}
}  // namespace StorePrefabs
