#include "meta/map/MapArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/map/MapScene.h"
#include "meta/map/SelectMapController.h"

using namespace PrefabKit;

namespace MapScene {

namespace {

// Depths of the layers (world z).
constexpr float kZSky = 9.0f;
constexpr float kZHills = 8.0f;
constexpr float kZGround = 7.0f;
constexpr float kZPath = 5.0f;
constexpr float kZProps = 4.0f;

// Native sizes of the pieces, in world units (100 px = 1 unit).
constexpr float kSkyTile = 0.64f, kSkyTileH = 2.56f;
constexpr float kFadeTile = 2.56f;
constexpr float kTileW = 10.24f;
constexpr float kDashW = 0.64f;

constexpr float kGroundBaseY = -3.75f;  // bottom of the ground band
constexpr float kHillsBaseY = 0.9f;
constexpr float kTileOverlap = 1.5f;  // a tile starts this far inside the previous one: its fade

struct Prop {
    const char* key;
    float scale;
};
// Each region's props, in the order they come round along the path.
constexpr std::array<std::array<Prop, 3>, kRegionCount> kProps{{
    {{{"mapOak", 1.0f}, {"mapBush", 1.0f}, {"mapWindmill", 0.9f}}},
    {{{"mapPine", 1.0f}, {"mapMushroom", 1.0f}, {"mapPine", 0.8f}}},
    {{{"mapSnowPine", 1.0f}, {"mapIceRock", 1.0f}, {"mapSnowman", 0.9f}}},
    {{{"mapCactus", 1.0f}, {"mapPalm", 1.0f}, {"mapPyramid", 0.6f}}},
    {{{"mapDeadTree", 1.0f}, {"mapLavaRock", 1.0f}, {"mapVolcano", 0.5f}}},
}};

float RegionStart(int region) {
    return kFirstStageX - kStageSpacing * 1.5f +
           static_cast<float>(region * kStagesPerRegion) * kStageSpacing;
}

void BuildRegion(GameObject* land, int r) {
    const std::string name = kRegionNames[static_cast<size_t>(r)];
    // The first region reaches past the left end of the view, the last past the right end.
    const float start = r == 0 ? RegionStart(r) - 3.0f : RegionStart(r);
    const float width = RegionStart(r + 1) - start + (r == kRegionCount - 1 ? 6.0f : 0.0f);
    const float zStep = static_cast<float>(r) * 0.01f;  // later regions lie over the earlier ones' fade

    Sprite(land, {.name = "Sky" + name,
                  .key = "mapSky" + name,
                  .localPosition = {start + width / 2, 0.8f, kZSky - zStep},
                  .size = {(width + 0.2f) / kSkyTile, 8.0f / kSkyTileH},
                  .sortingOrder = -100});
    if (r > 0)
        Sprite(land, {.name = "SkyFade" + name,
                      .key = "mapSkyFade" + name,
                      .localPosition = {start, 0.8f, kZSky - zStep - 0.005f},
                      .size = {3.0f / kFadeTile, 8.0f / kSkyTileH},
                      .sortingOrder = -99});
    const int tiles = static_cast<int>(std::ceil((width + kTileOverlap) / (kTileW - kTileOverlap)));
    for (int t = 0; t < tiles; ++t) {
        const float x = start - kTileOverlap + kTileW / 2 + static_cast<float>(t) * (kTileW - kTileOverlap);
        const float z = -static_cast<float>(t) * 0.001f - zStep;
        Sprite(land, {.name = "Ground" + name + std::to_string(t),
                      .key = "mapGround" + name,
                      .localPosition = {x, kGroundBaseY, kZGround + z},
                      .sortingOrder = -80});
    }
    // Hills tiles meet edge to edge and fill the region exactly (their ends are valleys that the
    // ground hides), so no region's hills show over the next one's.
    const int hills = std::max(1, static_cast<int>(std::lround(width / kTileW)));
    const float hillW = width / static_cast<float>(hills);
    for (int t = 0; t < hills; ++t)
        Sprite(land, {.name = "Hills" + name + std::to_string(t),
                      .key = "mapHills" + name,
                      .localPosition = {start + hillW / 2 + static_cast<float>(t) * hillW, kHillsBaseY,
                                        kZHills - zStep},
                      .size = {hillW / kTileW, 1},
                      .sortingOrder = -90});
    if (r > 0)
        Sprite(land, {.name = "Signpost" + name,
                      .key = "mapSignpost",
                      .localPosition = {start, -2.75f, kZProps},
                      .sortingOrder = -60});
}

void BuildPath(GameObject* land) {
    GameObject* path = Child(land, "Path");
    for (int i = 0; i + 1 < SelectMapController::kStageCount; ++i) {
        const Vec3 a = StagePosition(i), b = StagePosition(i + 1);
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        SpriteRenderer* dash = Sprite(path, {.name = "Dash" + std::to_string(i + 1),
                                             .key = "mapPathDash",
                                             .localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, kZPath},
                                             .size = {length / kDashW, 0.7f},
                                             .sortingOrder = -50});
        dash->transform().localEulerAngles = {0, 0, std::atan2(dy, dx) * 180.0f / 3.14159265f};
    }
}

void BuildProps(GameObject* land) {
    GameObject* props = Child(land, "Props");
    // A prop under every crest of the path and over every trough, where the land is free.
    int n = 0;
    for (int i = 1; i + 1 < SelectMapController::kStageCount; ++i) {
        const float y = StagePosition(i).y;
        const float before = StagePosition(i - 1).y, after = StagePosition(i + 1).y;
        const bool crest = y > before && y >= after;
        const bool trough = y < before && y <= after;
        if (!crest && !trough) continue;
        const int r = RegionOf(i);
        const Prop& p = kProps[static_cast<size_t>(r)][static_cast<size_t>(n % 3)];
        const float base = std::clamp(crest ? y - 2.0f : y + 0.5f, -2.6f, 1.4f);
        SpriteRenderer* sr =
            Sprite(props, {.name = "Prop" + std::to_string(i),
                           .key = p.key,
                           .localPosition = {StagePosition(i).x, base, kZProps - base * 0.01f},
                           .size = {p.scale, p.scale},
                           .sortingOrder = -40});
        sr->flipX = n % 2 == 1;
        ++n;
    }
}

}  // namespace

void BuildLandscape() {
    GameObject* land = GameObject::Create("Landscape");
    for (int r = 0; r < kRegionCount; ++r) BuildRegion(land, r);
    BuildPath(land);
    BuildProps(land);
}

}  // namespace MapScene
