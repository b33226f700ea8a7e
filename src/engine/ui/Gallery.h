#pragma once
// The sprite review scene: every atlas sprite on a labelled, paged grid. Arrow keys, Page
// Up/Down, Home/End or the on-screen arrows turn the pages; it opens on page 1.
#include "engine/core/Component.h"

class TextMesh;

namespace Gallery {
inline constexpr const char* kSceneName = "Gallery";
inline constexpr int kColumns = 8;
inline constexpr int kRows = 4;
inline constexpr int kPerPage = kColumns * kRows;

/// Registers the scene "Gallery".
void RegisterScene();
/// The page (0-based, clamped to the pages there are) the scene opens on; 0 by default.
void SetFirstPage(int page);
int PageCount();
}  // namespace Gallery

class GalleryController : public Behaviour {
public:
    void ShowPage(int page);
    int page() const { return page_; }

protected:
    void Start() override;
    void Update() override;

private:
    int page_ = 0;
    Ref<GameObject> pageRoot_;
    Ref<TextMesh> title_;
    Ref<TextMesh> previous_, next_;
};
