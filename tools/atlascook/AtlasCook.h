#pragma once
// Atlas cooker: rasterises every SVG under some folders and packs the sprites into atlas pages.
//
// One SVG is one sprite. Its key is the file name without ".svg" and must be unique across all
// folders. Its pixel size is the SVG's width/height; 100 px is one world unit. The pivot comes from
// data-pivot="x y" on the root <svg> (normalised, origin bottom-left, y up; default "0.5 0.5").
//
// Output in the destination folder: atlas0.png, atlas1.png, ... and atlas.json:
//   { "pixelsPerUnit": 100, "pages": ["atlas0.png"],
//     "sprites": { "KEY": { "page": 0, "x": 12, "y": 40, "w": 128, "h": 64,
//                           "pivotX": 0.5, "pivotY": 0.0, "width": 1.28, "height": 0.64 } } }
// x, y are the top-left pixel of the sprite in its page; width/height are in world units.
// The same inputs always give the same bytes.
#include <filesystem>
#include <string>
#include <vector>

namespace atlascook {

struct Options {
    std::vector<std::filesystem::path> inputs;  // folders searched recursively, or single .svg files
    std::filesystem::path outDir;
    int maxPageSize = 2048;
    int padding = 2;  // transparent border around each sprite; its inner pixel ring holds the extrusion
    int pixelsPerUnit = 100;
    bool powerOfTwoPages = true;  // false: pages are cut to the packed area (previews)
};

struct Result {
    bool ok = false;
    std::string message;  // why it failed, or a one-line summary
    int sprites = 0;
    int pages = 0;
};

/// A sprite found in the sources, before packing.
struct SpriteSource {
    std::string key;
    std::filesystem::path file;
};

/// Every .svg under the inputs, sorted by key. Fails on a duplicate key.
bool FindSprites(const std::vector<std::filesystem::path>& inputs, std::vector<SpriteSource>& out,
                 std::string& error);

/// Reads data-pivot from the root <svg> element of an SVG text. Missing attribute: 0.5 0.5.
bool ReadPivot(const std::string& svgText, float& px, float& py, std::string& error);

/// Cooks the atlas. Never throws; failures come back in the result.
Result Cook(const Options& options);

/// Renders one SVG as square PNG icons, one per size, at OUT/NxN/apps/NAME.png (the layout of an
/// icon theme), each drawn from the vectors and centred.
bool RenderIcon(const std::filesystem::path& svg, const std::vector<int>& sizes,
                const std::filesystem::path& outDir, const std::string& name, std::string& error);

}  // namespace atlascook
