#pragma once
// A captured frame: 8-bit RGBA rows, top row first.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), origin top-left; transparent black outside the image.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color::FromRGBA8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};
