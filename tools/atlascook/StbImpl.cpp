// The stb implementations, compiled once with their own warnings silenced.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <vector>

namespace {
// The packer sorts rectangles by size; qsort leaves the order of equal sizes to the C library, so a
// stable sort keeps the packing (and the atlas bytes) the same everywhere.
void StableSort(void* base, std::size_t count, std::size_t size, int (*cmp)(const void*, const void*)) {
    auto* bytes = static_cast<unsigned char*>(base);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return cmp(bytes + a * size, bytes + b * size) < 0;
    });
    std::vector<unsigned char> copy(bytes, bytes + count * size);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes + i * size, copy.data() + order[i] * size, size);
}
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBRP_SORT StableSort
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
