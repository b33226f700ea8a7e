/*
 * Builds the "Menu" scene in code. Register hands Build to SceneManager; Build makes the camera
 * and a root object with MenuController, then hangs everything else below that root through the
 * small Sprite, Text and Button helpers. It also fills in the references that MenuController and
 * LoginDialog hold to objects made here, so removing or replacing an object means updating the
 * matching field. Depth decides which click area takes a tap, which is why positions are built
 * from the kZ constants.
 */
#include "app/scenes/MenuScene.h"

#include <functional>
#include <string>

#include "app/LoginDialog.h"
#include "app/MenuController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiButton.h"

namespace {

// Depths: lower is nearer the camera.
constexpr float kZBackground = 10;
constexpr float kZMenu = 5;
constexpr float kZDialog = 2;
// A depth in the scene, not an offset. The overlay is a child of the dialog, so Build subtracts
// kZDialog to place it.
constexpr float kZOverlay = 1;

// Ink on parchment, as the art guide asks for text on panels.
constexpr Color kInk = Color::FromRGBA8(0x2a, 0x1a, 0x12);

// Stretches a plain sprite ("white") over the whole view.
void FillView(SpriteRenderer* sr) {
    // Size is reset first so that LocalSize reports the unstretched sprite. A sprite of 2 by 2
    // units then gets a size of 6.4 by 3.6 to cover the 12.8 by 7.2 view. If the sprite has no
    // extent, the size stays at 1 and nothing is divided by zero.
    sr->size = {1, 1};
    const Vec2 base = sr->LocalSize();
    if (base.x > 0 && base.y > 0) sr->size = {12.8f / base.x, 7.2f / base.y};
}

GameObject* Sprite(const std::string& name, const std::string& key, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = pos;
    g->AddComponent<SpriteRenderer>(key);
    return g;
}

TextMesh* Text(const std::string& name, const std::string& text, Vec3 pos, float size, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = pos;
    auto* t = g->AddComponent<TextMesh>(text);
    t->characterSize = size;
    return t;
}

GameObject* Button(const std::string& name, const std::string& key, Vec3 pos, GameObject* parent,
                   std::function<void()> onClick, const std::string& label = "") {
    UiButtonDef def;
    def.name = name;
    def.parent = parent;
    def.localPosition = pos;
    def.sprite = key;
    def.label = label;
    def.labelSize = 0.26f;
    def.labelBold = false;
    def.labelOutline = true;
    // UiButton passes the clicked object to its handler; the wrapper drops it so callers can
    // supply a plain function without arguments.
    def.onClick = [fn = std::move(onClick)](GameObject&) { fn(); };
    return UiButton::Create(def);
}

void Build() {
    GameObject* cameraObj = GameObject::Create("Main Camera");
    cameraObj->transform().localPosition = {0, 0, -10};
    cameraObj->AddComponent<Camera>();

    GameObject* root = GameObject::Create("Menu");
    auto* menu = root->AddComponent<MenuController>();
    // The click handlers keep this Ref instead of the raw pointer and test it on each click, so a
    // click after the controller is gone does nothing.
    Ref<MenuController> menuRef(menu);

    Sprite("Background", "MenuBackground", {0, 0, kZBackground}, root);
    GameObject* title = Sprite("Title", "MenuTitle", {0, 1.3f, kZMenu}, root);
    // Grows to 1.04 in 1.6 seconds and shrinks back in the same time, without end.
    Tweens::Scale(title->transform(), 1.04f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // The whole screen starts the game; the buttons and the dialog sit nearer and take their taps.
    GameObject* startArea = GameObject::Create("btnStart", root);
    // Depth 6 lies behind the menu items at 5 and the login button at 4.5, but in front of the
    // background at 10.
    startArea->transform().localPosition = {0, 0, kZMenu + 1};
    auto* area = startArea->AddComponent<ClickArea>();
    area->size = {12.8f, 7.2f};
    area->onClick = [menuRef](GameObject&) {
        if (auto* m = menuRef.Get()) m->OnclickStart();
    };
    GameObject* prompt = Sprite("taptostart", "taptostart", {0, -2.3f, kZMenu}, root);
    menu->taptostart = prompt->GetComponent<SpriteRenderer>();

    GameObject* music = GameObject::Create("MusicMenu", root);
    auto* source = music->AddComponent<AudioSource>();
    source->clip = "MusicMenu";
    source->loop = true;
    menu->MusicMenu = source;

    // Login dialog, with its loading overlay on top.
    GameObject* dialog = GameObject::Create("LoginDialog", root);
    dialog->transform().localPosition = {0, 0, kZDialog};
    auto* login = dialog->AddComponent<LoginDialog>();
    Ref<LoginDialog> loginRef(login);
    // Turns a LoginDialog method into a click handler: call(&LoginDialog::LoginWithGuest) yields a
    // function that runs it if the dialog still exists at the time of the click.
    auto call = [loginRef](void (LoginDialog::*fn)()) {
        return [loginRef, fn] {
            if (auto* d = loginRef.Get()) (d->*fn)();
        };
    };
    // Depths below are relative to the dialog at 2: the shade ends up at 2.05, the panel at 2.02,
    // texts and logos at 2 and the close button at 1.99, so each layer lies in front of the one
    // before.
    GameObject* shade = Sprite("Shade", "white", {0, 0, 0.05f}, dialog);
    shade->GetComponent<SpriteRenderer>()->color = {0, 0, 0, 0.55f};
    FillView(shade->GetComponent<SpriteRenderer>());
    shade->AddComponent<ClickArea>()->size = {12.8f, 7.2f};  // swallows taps behind the dialog
    Sprite("Panel", "panelframe", {0, 0, 0.02f}, dialog)->GetComponent<SpriteRenderer>()->size = {1.25f, 1.1f};
    TextMesh* heading = Text("Heading", "Save your progress", {0, 2.2f, 0}, 0.36f, dialog);
    heading->bold = true;
    heading->outline = true;
    heading->box = {6.0f, 0.5f};

    Sprite("FacebookLogo", "Facebook_logo", {-2.95f, 1.25f, 0}, dialog);
    TextMesh* fbTitle = Text("FacebookTitle", "Facebook", {-0.25f, 1.25f, 0}, 0.3f, dialog);
    fbTitle->color = kInk;
    fbTitle->bold = true;
    fbTitle->box = {2.6f, 0.45f};  // between the logo and the button
    TextMesh* fbDesc = Text("FacebookDescription", "Log in with Facebook to sync your progress with other devices",
                            {0, 0.5f, 0}, 0.2f, dialog);
    fbDesc->color = kInk;
    fbDesc->box = {6.8f, 0.5f};  // the panel's inside, 8 units less its rim
    Button("btnFacebook", "loginFB", {2.45f, 1.25f, 0}, dialog, call(&LoginDialog::LoginWithFacebook));

    GameObject* gLogo = Sprite("GoogleLogo", "Google_plus2", {-2.95f, -0.2f, 0}, dialog);
    // The Google title and description start blank, and LoginDialog gets references to them below.
    // The Facebook row has its texts fixed here and needs no such wiring.
    TextMesh* gTitle = Text("GoogleTitle", "", {-0.25f, -0.2f, 0}, 0.3f, dialog);
    gTitle->color = kInk;
    gTitle->bold = true;
    gTitle->box = {2.6f, 0.45f};
    TextMesh* gDesc = Text("GoogleDescription", "", {0, -0.95f, 0}, 0.2f, dialog);
    gDesc->color = kInk;
    gDesc->box = {6.8f, 0.5f};
    GameObject* gButton = Button("btnGoogle", "loginGG", {2.45f, -0.2f, 0}, dialog, call(&LoginDialog::LoginWithGoogle));
    login->googleLogo = gLogo->GetComponent<SpriteRenderer>();
    login->googleTitle = gTitle;
    login->googleDescription = gDesc;
    login->googleButton = gButton->GetComponent<SpriteRenderer>();

    Button("btnGuest", "anniu", {0, -1.75f, 0}, dialog, call(&LoginDialog::LoginWithGuest), "Play as guest");
    Button("btnclose", "btnClose", {3.75f, 2.25f, -0.01f}, dialog, call(&LoginDialog::CloseLoginDialog));

    GameObject* overlay = GameObject::Create("LoadingOverlay", dialog);
    // Gives 1 - 2 = -1 relative to the dialog, which puts the overlay in front of all the dialog's
    // parts.
    overlay->transform().localPosition = {0, 0, kZOverlay - kZDialog};
    GameObject* dim = Sprite("Dim", "white", {0, 0, 0}, overlay);
    dim->GetComponent<SpriteRenderer>()->color = {0, 0, 0, 0.7f};
    FillView(dim->GetComponent<SpriteRenderer>());
    // Covers the view so that the dialog's buttons cannot be tapped while the overlay is showing.
    dim->AddComponent<ClickArea>()->size = {12.8f, 7.2f};
    GameObject* spinner = Sprite("Spinner", "loadingIcon", {0, 0.3f, -0.01f}, overlay);
    // One full turn a second. Linear easing avoids a visible slowdown at each loop, and unscaled
    // time keeps it turning when game time is stopped.
    Tweens::Rotate(spinner->transform(), {0, 0, -360}, 1.0f).SetEase(Ease::Linear).SetLoops(-1).SetUnscaled();
    Text("LoadingText", "Loading...", {0, -0.7f, -0.01f}, 0.28f, overlay);
    // Starts hidden; the dialog receives the reference on the next line so that it can switch the
    // overlay on.
    overlay->SetActive(false);
    login->loadingOverlay = overlay;
    menu->loginDialog = dialog;

    // Depth 4.5 puts the button in front of the full-screen start area, so its tap does not start
    // the game, yet behind the dialog's shade, which covers it while the dialog is open.
    GameObject* loginButton = Button("btnLogin", "btnLogin", {5.15f, 2.95f, kZMenu - 0.5f}, root, [menuRef] {
        if (auto* m = menuRef.Get()) m->OpenDialogLogin();
    });
    menu->btnLogin = loginButton;
}

}  // namespace

namespace MenuScene {
void Register() { SceneManager::Register("Menu", Build); }
}  // namespace MenuScene
