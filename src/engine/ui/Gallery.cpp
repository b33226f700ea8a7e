/*
 * Shows the main atlas as a paged grid of labelled sprites. The registered scene builder creates a
 * camera and an object holding the controller, whose Start builds the title and two buttons and
 * then shows the first page. Keys and buttons both change pages through ShowPage, which clamps the
 * index, drops the old page's root and builds a new one. SetFirstPage has to be called before
 * Start runs to have an effect.
 */
#include "engine/ui/Gallery.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiButton.h"

namespace {
// Four rows of 1.42 down from 2.95 end at -2.73, which leaves room for the buttons at -3.35.
constexpr float kCellW = 1.55f, kCellH = 1.42f;
constexpr float kGridTop = 2.95f;
constexpr float kSpriteBox = 1.0f;
constexpr float kLabelSize = 0.12f;
constexpr float kLabelWidth = 1.5f;
const Color kBackground = Color::FromRGBA8(92, 96, 104);

TextMesh* AddText(GameObject* parent, const std::string& name, const std::string& text, Vec3 at, float size) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    auto* t = g->AddComponent<TextMesh>(text);
    t->characterSize = size;
    return t;
}
}  // namespace

namespace Gallery {

namespace {
// Stored as given and read once by Start; the clamping happens in ShowPage.
int gFirstPage = 0;
}  // namespace

void SetFirstPage(int page) {
    gFirstPage = page;
}
int FirstPage() {
    return gFirstPage;
}

// Rounds up: 33 sprites at 32 per page give (33 + 31) / 32 = 2. An empty atlas still counts as one
// page, so the clamp in ShowPage keeps a valid range.
int PageCount() {
    return std::max(1, (SpriteAtlas::Main().Count() + kPerPage - 1) / kPerPage);
}

void RegisterScene() {
    SceneManager::Register(kSceneName, [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        GameObject* g = GameObject::Create("Gallery");
        g->AddComponent<GalleryController>();
    });
}

}  // namespace Gallery

void GalleryController::Start() {
    auto* title = AddText(&gameObject(), "Title", "", {0, 3.35f, 0}, 0.26f);
    title->bold = true;
    title_ = title;
    UiButtonDef prev;
    prev.name = "Previous";
    prev.parent = &gameObject();
    prev.localPosition = {-5.6f, -3.35f, 0};
    prev.label = "◀ Previous";
    prev.labelSize = 0.24f;
    // The buttons hold a Ref and test it, so a click that arrives after the controller is gone
    // does nothing.
    const Ref<GalleryController> self(this);
    prev.onClick = [self](GameObject&) {
        if (self) self->ShowPage(self->page() - 1);
    };
    previous_ = UiButton::Create(prev)->GetComponentInChildren<TextMesh>();
    // The copy also carries the name, position, label and callback, so all four are replaced
    // below; a callback left alone would page backwards.
    UiButtonDef next = prev;
    next.name = "Next";
    next.localPosition = {5.6f, -3.35f, 0};
    next.label = "Next ▶";
    next.onClick = [self](GameObject&) {
        if (self) self->ShowPage(self->page() + 1);
    };
    next_ = UiButton::Create(next)->GetComponentInChildren<TextMesh>();
    // Comes last because ShowPage writes to the title and arrow labels created above.
    ShowPage(Gallery::FirstPage());
}

void GalleryController::Update() {
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::PageDown) ||
        Input::GetKeyDown(KeyCode::Space))
        ShowPage(page_ + 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::PageUp)) ShowPage(page_ - 1);
    if (Input::GetKeyDown(KeyCode::Home)) ShowPage(0);
    if (Input::GetKeyDown(KeyCode::End)) ShowPage(Gallery::PageCount() - 1);
}

void GalleryController::ShowPage(int page) {
    const SpriteAtlas& atlas = SpriteAtlas::Main();
    const int pages = Gallery::PageCount();
    page_ = std::clamp(page, 0, pages - 1);
    // Every cell and label of a page hangs under this one root. It is null on the first call.
    if (GameObject* old = pageRoot_.Get()) Destroy(old);
    GameObject* root = GameObject::Create("Page", &gameObject());
    pageRoot_ = root;

    if (TextMesh* title = title_.Get())
        title->text = atlas.empty()
                          ? "Sprite gallery: the atlas is empty or missing"
                          : "Sprite gallery — page " + std::to_string(page_ + 1) + " of " +
                                std::to_string(pages) + " (" + std::to_string(atlas.Count()) + " sprites)";

    // Dim an arrow that has nowhere to go.
    if (TextMesh* t = previous_.Get()) t->color.a = page_ > 0 ? 1.0f : 0.35f;
    // Dimming is only visual: the button still reacts, and the clamp turns the click into a
    // rebuild of the same page.
    if (TextMesh* t = next_.Get()) t->color.a = page_ + 1 < pages ? 1.0f : 0.35f;

    // Centre of the first column: -0.5 * 1.55 * 7 = -5.425, so the eight columns lie evenly around
    // x = 0.
    const float left = -0.5f * kCellW * (Gallery::kColumns - 1);
    for (int i = 0; i < Gallery::kPerPage; ++i) {
        const int index = page_ * Gallery::kPerPage + i;
        if (index >= atlas.Count()) break;
        const SpriteInfo& s = atlas.At(index);
        const float cx = left + kCellW * static_cast<float>(i % Gallery::kColumns);
        // The integer division picks the row and the 0.5 moves to its middle: row 0 is at 2.95 -
        // 0.71 = 2.24.
        const float cy = kGridTop - kCellH * (0.5f + static_cast<float>(i / Gallery::kColumns));
        // Fit the sprite into the box above the label, centred whatever its pivot.
        const float fit = std::min(1.0f, kSpriteBox / std::max(s.width, s.height));
        const float boxCy = cy + 0.1f;
        GameObject* cell = GameObject::Create(s.key, root);
        // Shifts the object by its pivot's distance from the sprite's middle. With width 2, pivotX
        // 0 and fit 0.5 the shift is -0.5, so the drawn sprite spans -0.5 to 0.5 around cx.
        cell->transform().localPosition = {cx + (s.pivotX - 0.5f) * s.width * fit,
                                           boxCy + (s.pivotY - 0.5f) * s.height * fit, 0};
        auto* sr = cell->AddComponent<SpriteRenderer>(s.key);
        sr->size = {fit, fit};
        auto* label = AddText(root, "Label " + s.key, s.key, {cx, cy - 0.55f, 0}, kLabelSize);
        const float width = label->LocalSize().x;
        // Shrinks a long key in proportion: a measured width of 2.0 scales the character size from
        // 0.12 to 0.09.
        if (width > kLabelWidth) label->characterSize *= kLabelWidth / width;
    }
}
