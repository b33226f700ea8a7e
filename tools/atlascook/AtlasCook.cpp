/*
 * Draws SVG sprites with librsvg and Cairo, packs them onto PNG atlas pages and writes a JSON
 * index of where each one lies. Cook runs the steps in order: find the files, rasterise them,
 * bleed their colours, pack, copy into pages, then write the index. The steps share one list of
 * sprites, in which a page of -1 means not yet placed, so packing has to finish before pages or
 * index are built. RenderIcon is a separate path that draws a single SVG at several sizes with the
 * same drawing code. Failures come back as a message for the caller to show.
 */
#include "AtlasCook.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "StbImpl.h"

namespace fs = std::filesystem;

namespace atlascook {
namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, row-major
    // No bounds check, so callers must keep x and y inside the image. In an image 10 wide, pixel
    // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast makes the product size_t, so large
    // pages don't overflow an int.
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// One sprite on its way through Cook: Rasterise fills in pivot and image, PackPage the page and
// position.
struct Sprite {
    SpriteSource src;
    float pivotX = 0.5f, pivotY = 0.5f;
    Image image;
    // x and y are the corner of the image itself, inside its padding, and mean nothing while page
    // is -1.
    int page = -1, x = 0, y = 0;
};

// An empty file counts as read. ReadPivot then turns it down, since it has no root element.
bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// Returns the text of the root element's start tag ("<svg ... >"), or empty when there is none.
std::string RootTag(const std::string& text) {
    // Steps over whatever may stand before the root: comments, the XML declaration and a doctype.
    size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string::npos) return {};
        // Comments are tested first because "<!--" also begins with "<!", and a comment may hold a
        // '>' that would end the skip too early.
        if (text.compare(i, 4, "<!--") == 0) {
            size_t end = text.find("-->", i + 4);
            if (end == std::string::npos) return {};
            i = end + 3;
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            size_t end = text.find('>', i);
            if (end == std::string::npos) return {};
            i = end + 1;
        } else {
            break;
        }
    }
    // The tag ends at the first '>' outside a quoted value.
    char quote = 0;
    // Tracks the open quote so that a value such as "a>b" does not cut the tag short. A single
    // quote inside double quotes is plain text, and the other way round.
    for (size_t j = i + 1; j < text.size(); ++j) {
        char c = text[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(i, j - i + 1);
        }
    }
    return {};
}

// Accepts only text that is a number from end to end, so "0.5px" fails, as do infinities and NaN.
// On failure out may already have changed: "0.5px" leaves 0.5 in it. from_chars ignores the
// locale, so the decimal mark is always a point.
bool ParseFloat(std::string_view s, float& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Shortest text that reads back as the same float; "0" rather than "0e0".
std::string FormatFloat(float v) {
    if (v == 0.0f) return "0";  // also folds -0
    // to_chars ignores the locale too; a decimal comma would break the JSON.
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::string JsonEscape(const std::string& s) {
    std::string out;
    // The bytes of UTF-8 characters pass through unchanged. The cast to unsigned is needed because
    // where char is signed they are negative and would be taken for control characters.
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Draws the document into `viewport` of a w x h image, as straight RGBA.
bool Draw(RsvgHandle* handle, int w, int h, const RsvgRectangle& viewport, Image& img, GError*& gerr) {
    // A new Cairo image surface starts out fully transparent, so whatever the document leaves
    // unpainted stays clear.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // On failure gerr is set and passes to the caller, who must free it.
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    cairo_destroy(cr);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo gives premultiplied native-endian ARGB; the atlas stores straight RGBA.
    img.w = w;
    img.h = h;
    // Zero-filled, so the pixels skipped below end up as transparent black.
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and can be larger than w * 4, so each row is located through it.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* o = img.At(x, y);
            // Must come before the division by a below.
            if (a == 0) continue;
            // Undoes the premultiplying, with a / 2 added to round to nearest. For c 64 and a 128
            // this gives (16320 + 64) / 128 = 128. The min keeps a result above 255 from wrapping
            // round in the byte.
            auto un = [a](unsigned c) {
                return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
            };
            o[0] = un((p >> 16) & 0xff);
            o[1] = un((p >> 8) & 0xff);
            o[2] = un(p & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

// Loads one SVG and draws it at its own pixel size. On failure error starts with the file name.
// From the point where the handle exists, each way out has to release it.
bool Rasterise(Sprite& sprite, int maxSide, std::string& error) {
    std::string text;
    const std::string name = sprite.src.file.string();
    if (!ReadFile(sprite.src.file, text)) {
        error = name + ": cannot read the file";
        return false;
    }
    std::string pivotError;
    // Done before librsvg sees the text, so a wrong root element or a bad pivot is reported first.
    if (!ReadPivot(text, sprite.pivotX, sprite.pivotY, pivotError)) {
        error = name + ": " + pivotError;
        return false;
    }
    GError* gerr = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerr);
    if (!handle) {
        error = name + ": not a valid SVG (" + (gerr ? gerr->message : "unknown error") + ")";
        if (gerr) g_error_free(gerr);
        return false;
    }
    gdouble wd = 0, hd = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &wd, &hd) || wd <= 0 || hd <= 0) {
        g_object_unref(handle);
        error = name + ": the root <svg> needs a width and a height in pixels";
        return false;
    }
    // Rounds up so that no edge is cut off: 64.2 becomes 65. The small subtraction keeps a
    // rounding error such as 64.0000001 from adding an empty column.
    const int w = static_cast<int>(std::ceil(wd - 1e-6)), h = static_cast<int>(std::ceil(hd - 1e-6));
    // maxSide is the page size less the padding on both sides, so a sprite that passes here fits
    // on an empty page.
    if (w > maxSide || h > maxSide) {
        g_object_unref(handle);
        error = name + ": " + std::to_string(w) + "x" + std::to_string(h) +
                " px does not fit on an atlas page (at most " + std::to_string(maxSide) + " px a side)";
        return false;
    }
    // Uses the rounded size, so a document with a fractional size is fitted to the whole image.
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const bool drawn = Draw(handle, w, h, viewport, sprite.image, gerr);
    g_object_unref(handle);
    if (!drawn) {
        error = name + ": cannot draw (" + (gerr ? gerr->message : "unknown error") + ")";
        if (gerr) g_error_free(gerr);
        return false;
    }
    return true;
}

// Gives fully transparent pixels the colour of their visible neighbours, so that filtering at a
// sprite's edge blends towards the sprite's own colour instead of black.
void BleedColour(Image& img, int passes) {
    // One flag per pixel, set where the pixel has a colour to pass on. At first these are the
    // pixels with any alpha at all.
    std::vector<std::uint8_t> known(static_cast<size_t>(img.w) * img.h);
    for (int i = 0; i < img.w * img.h; ++i) known[i] = img.rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Pixels filled in this pass are marked only in next. Otherwise they would serve as
        // sources within the same pass, and the colour would smear along the scan direction
        // instead of growing by one ring a pass.
        std::vector<std::uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                if (known[y * img.w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        // Neighbours beyond the image and those without a colour yet are left out
                        // of the average.
                        if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h || !known[ny * img.w + nx])
                            continue;
                        const std::uint8_t* p = img.At(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* o = img.At(x, y);
                // Only the colour is written. Alpha stays 0, so the pixel remains invisible.
                for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
                next[y * img.w + x] = 1;
                changed = true;
            }
        }
        known.swap(next);
        // Nothing was filled, so further passes would find nothing either.
        if (!changed) break;
    }
}

// Copies the sprite into the page and repeats its outermost pixels one pixel outwards.
void Blit(const Image& src, Image& page, int px, int py) {
    // Runs one step beyond each side and clamps back to the nearest real pixel. An image 10 wide
    // at px 2 thus writes columns 1 to 12. The caller has to leave that border free, which padding
    // of at least 1 does.
    for (int y = -1; y <= src.h; ++y) {
        const int sy = std::clamp(y, 0, src.h - 1);
        for (int x = -1; x <= src.w; ++x) {
            const int sx = std::clamp(x, 0, src.w - 1);
            std::memcpy(page.At(px + x, py + y), src.At(sx, sy), 4);
        }
    }
}

// Smallest power of two that is not below v: 300 gives 512, 256 stays 256, and 0 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The part of a page that is really taken up, which can be smaller than the size it was packed at.
struct PackedPage {
    int w = 0, h = 0;
};

// Packs the sprites whose page is still -1 into one page of the given size. Returns how many fit.
int PackPage(std::vector<Sprite>& sprites, int pageIndex, int size, int pad, PackedPage& used) {
    // Sets page, x and y only on the sprites that fit. The others keep -1, so a later call with
    // the next page index picks them up.
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].page != -1) continue;
        stbrp_rect r{};
        // Sprites already placed are skipped, so a position in rects is not one in sprites. The id
        // leads back to the right sprite.
        r.id = static_cast<int>(i);
        // Padding goes on both sides, so two neighbouring images lie at least 2 * pad apart.
        r.w = sprites[i].image.w + 2 * pad;
        r.h = sprites[i].image.h + 2 * pad;
        rects.push_back(r);
    }
    // stb_rect_pack wants at least as many nodes as the page is wide; with fewer it may fail to
    // place rectangles that would fit.
    std::vector<stbrp_node> nodes(static_cast<size_t>(size));
    stbrp_context ctx;
    stbrp_init_target(&ctx, size, size, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    int count = 0;
    // The caller passes the same object again for later pages, so the old extent has to go.
    used = {};
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        Sprite& s = sprites[static_cast<size_t>(r.id)];
        s.page = pageIndex;
        // The packed rectangle includes the padding: with pad 2, one at x 0 puts the image at x 2.
        s.x = r.x + pad;
        s.y = r.y + pad;
        // Takes in the padding on the far side too, so the extruded pixels there stay on the page.
        used.w = std::max(used.w, r.x + r.w);
        used.h = std::max(used.h, r.y + r.h);
        ++count;
    }
    return count;
}

bool WriteBytes(const fs::path& file, const std::string& bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a full disk is noticed by the check below. A file that
    // could not be opened is caught there as well.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Callback for stb's PNG writer: context is the string that collects the bytes.
void AppendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Writes the JSON by hand, sorted by key, so the same sprites and layout give the same text.
// Sorting pointers avoids copying the images.
std::string BuildIndex(const std::vector<Sprite>& sprites, int pageCount, int ppu) {
    std::vector<const Sprite*> sorted;
    for (const Sprite& s : sprites) sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->src.key < b->src.key; });
    std::string j = "{\n  \"pixelsPerUnit\": " + std::to_string(ppu) + ",\n  \"pages\": [";
    // The inner brackets build a std::string first; without them two plain character pointers
    // would be added.
    for (int p = 0; p < pageCount; ++p) j += (p ? ", " : "") + ("\"atlas" + std::to_string(p) + ".png\"");
    j += "],\n  \"sprites\": {";
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Sprite& s = *sorted[i];
        j += (i ? ",\n" : "\n");
        // Width and height are in units, not pixels: 150 px at 100 pixels per unit is 1.5.
        j += "    \"" + JsonEscape(s.src.key) + "\": { \"page\": " + std::to_string(s.page) +
             ", \"x\": " + std::to_string(s.x) + ", \"y\": " + std::to_string(s.y) +
             ", \"w\": " + std::to_string(s.image.w) + ", \"h\": " + std::to_string(s.image.h) +
             ", \"pivotX\": " + FormatFloat(s.pivotX) + ", \"pivotY\": " + FormatFloat(s.pivotY) +
             ", \"width\": " + FormatFloat(static_cast<float>(s.image.w) / ppu) +
             ", \"height\": " + FormatFloat(static_cast<float>(s.image.h) / ppu) + " }";
    }
    j += "\n  }\n}\n";
    return j;
}

}  // namespace

// Collects files from the inputs, which may be single files or folders searched to any depth. The
// list comes out sorted by key, and out is left alone on failure.
bool FindSprites(const std::vector<fs::path>& inputs, std::vector<SpriteSource>& out, std::string& error) {
    std::map<std::string, fs::path> byKey;
    auto add = [&](const fs::path& file) {
        // The key is the file name without folder or extension, so ui/coin1.svg and shop/coin1.svg
        // clash, as does the same file given twice.
        const std::string key = file.stem().string();
        auto [it, inserted] = byKey.emplace(key, file);
        if (!inserted) {
            error = "duplicate sprite key \"" + key + "\": " + it->second.string() + " and " + file.string();
            return false;
        }
        return true;
    };
    for (const fs::path& input : inputs) {
        std::error_code ec;
        // A file named directly is taken whatever its extension; the .svg filter applies only
        // inside folders.
        if (fs::is_regular_file(input, ec)) {
            if (!add(input)) return false;
            continue;
        }
        if (!fs::is_directory(input, ec)) {
            error = "input not found: " + input.string();
            return false;
        }
        std::vector<fs::path> files;
        // An error while listing sets ec, which ends the loop and is reported below, so a partly
        // read folder is not taken for a complete one.
        for (auto it = fs::recursive_directory_iterator(input, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
        }
        if (ec) {
            error = "cannot list " + input.string() + ": " + ec.message();
            return false;
        }
        std::sort(files.begin(), files.end());  // so a duplicate is always reported the same way
        for (const fs::path& f : files)
            if (!add(f)) return false;
    }
    // The map is ordered by key, which gives the later steps a fixed order whatever order the
    // inputs came in.
    out.clear();
    for (auto& [key, file] : byKey) out.push_back({key, file});
    return true;
}

// Reads the optional data-pivot="x y" from the root element. Without it the pivot is the centre,
// which is not an error.
bool ReadPivot(const std::string& svgText, float& px, float& py, std::string& error) {
    px = py = 0.5f;
    const std::string tag = RootTag(svgText);
    // Also looks at the character after the name, so <svgfoo> is turned down. An empty tag,
    // meaning no root was found, fails the first comparison.
    if (tag.compare(0, 4, "<svg") != 0 ||
        (tag.size() > 4 && !std::isspace(static_cast<unsigned char>(tag[4])) && tag[4] != '>' &&
         tag[4] != '/')) {
        error = "the root element is not <svg>";
        return false;
    }
    static constexpr std::string_view kAttr = "data-pivot";
    size_t pos = 0;
    // Goes on past near misses such as x-data-pivot or data-pivot-x. Looking at tag[pos - 1] is
    // valid because the tag begins with "<svg", so pos is never 0.
    while ((pos = tag.find(kAttr, pos)) != std::string::npos) {
        // Must be a whole attribute name, not the tail of another one.
        const bool startOk = std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t k = pos + kAttr.size();
        while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
        if (!startOk || k >= tag.size() || tag[k] != '=') {
            pos += kAttr.size();
            continue;
        }
        ++k;
        while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
        const char quote = k < tag.size() ? tag[k] : 0;
        // The value has to close with the same kind of quote that opened it.
        const size_t end = (quote == '"' || quote == '\'') ? tag.find(quote, k + 1) : std::string::npos;
        if (end == std::string::npos) {
            error = "data-pivot needs a quoted value";
            return false;
        }
        // Splits on white space. "0.5 1" gives two values, a third one lands in extra and is
        // refused, and "0.5, 1" fails because "0.5," is not a number.
        std::istringstream values(tag.substr(k + 1, end - k - 1));
        std::string a, b, extra;
        values >> a >> b >> extra;
        if (a.empty() || b.empty() || !extra.empty() || !ParseFloat(a, px) || !ParseFloat(b, py)) {
            error = "data-pivot must be two numbers \"x y\", got \"" + tag.substr(k + 1, end - k - 1) + "\"";
            // ParseFloat may have stored a first number before the second failed, so both go back
            // to the centre.
            px = py = 0.5f;
            return false;
        }
        return true;
    }
    return true;
}

// Runs the whole cook. Each early return carries a message, and ok is set only after the last file
// has been written.
Result Cook(const Options& options) {
    Result result;
    const int pad = std::max(1, options.padding);  // the extrusion needs at least one pixel
    // With pages of 2048 and a padding of 2, a sprite may be up to 2044 px a side.
    const int maxSide = options.maxPageSize - 2 * pad;
    std::vector<SpriteSource> sources;
    if (!FindSprites(options.inputs, sources, result.message)) return result;
    if (sources.empty()) {
        result.message = "no .svg files found";
        return result;
    }

    std::vector<Sprite> sprites;
    for (SpriteSource& src : sources) {
        Sprite s;
        s.src = std::move(src);
        if (!Rasterise(s, maxSide, result.message)) return result;
        // Gives colour to the two rings of transparent pixels around the visible shape, before
        // Blit repeats the edge pixels.
        BleedColour(s.image, 2);
        sprites.push_back(std::move(s));
    }

    // Smallest square power-of-two page that holds everything; otherwise as many full pages as needed.
    std::vector<PackedPage> pages;
    for (int size = 256; size <= options.maxPageSize; size *= 2) {
        // A size that was too small leaves some sprites placed, so each attempt starts afresh.
        for (Sprite& s : sprites) s.page = -1;
        PackedPage used;
        if (PackPage(sprites, 0, size, pad, used) == static_cast<int>(sprites.size())) {
            pages = {used};
            break;
        }
        // True only at the last size tried: with a limit of 2048, 1024 * 2 is not above it but
        // 2048 * 2 is. The layout of that attempt is kept as page 0, and the sprites left over go
        // to further pages.
        if (size * 2 > options.maxPageSize) {
            // Full-size pages until every sprite is placed; each page places at least one sprite
            // because no sprite is larger than a page.
            pages = {used};
            size_t placed = 0;
            for (const Sprite& sp : sprites) placed += sp.page != -1;
            while (placed < sprites.size()) {
                const int n =
                    PackPage(sprites, static_cast<int>(pages.size()), options.maxPageSize, pad, used);
                // Without this check a sprite that can't be placed would keep the loop going for
                // ever.
                if (n == 0) {
                    result.message = "internal error: a sprite did not fit on an empty page";
                    return result;
                }
                placed += static_cast<size_t>(n);
                pages.push_back(used);
            }
        }
    }
    // The loop above never ran, because its first size is already over the limit.
    if (pages.empty()) {
        result.message = "page size must be at least 256";
        return result;
    }

    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (ec) {
        result.message = "cannot create " + options.outDir.string() + ": " + ec.message();
        return result;
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        Image page;
        // Pages are cut down to the part in use, so they need not be square. An extent of 300
        // gives 300, or 512 when powers of two are asked for.
        page.w = options.powerOfTwoPages ? NextPow2(pages[p].w) : pages[p].w;
        page.h = options.powerOfTwoPages ? NextPow2(pages[p].h) : pages[p].h;
        page.rgba.assign(static_cast<size_t>(page.w) * page.h * 4, 0);
        for (const Sprite& s : sprites)
            if (s.page == static_cast<int>(p)) Blit(s.image, page, s.x, s.y);
        std::string png;
        if (!stbi_write_png_to_func(AppendToString, &png, page.w, page.h, 4, page.rgba.data(), page.w * 4)) {
            result.message = "cannot encode page " + std::to_string(p);
            return result;
        }
        if (!WriteBytes(options.outDir / ("atlas" + std::to_string(p) + ".png"), png, result.message))
            return result;
    }
    // Pages left over from an earlier, larger cook would confuse anyone looking at the folder.
    for (size_t p = pages.size();; ++p) {
        // Deletes atlas files numbered after the last new page and stops at the first number where
        // nothing was removed. Errors go to ec instead of being thrown, and they don't fail the
        // cook.
        const fs::path stale = options.outDir / ("atlas" + std::to_string(p) + ".png");
        if (!fs::remove(stale, ec)) break;
    }
    // Written last, so the index is replaced only once all of its pages are on disk.
    if (!WriteBytes(options.outDir / "atlas.json",
                    BuildIndex(sprites, static_cast<int>(pages.size()), options.pixelsPerUnit),
                    result.message))
        return result;

    result.ok = true;
    result.sprites = static_cast<int>(sprites.size());
    result.pages = static_cast<int>(pages.size());
    result.message =
        std::to_string(result.sprites) + " sprites on " + std::to_string(result.pages) + " page(s)";
    return result;
}

// Draws one SVG as square icons, one PNG per requested size. Unlike the sprite path it reads no
// pivot and adds no padding or colour bleed. Icons already written stay there if a later size
// fails.
bool RenderIcon(const fs::path& svg, const std::vector<int>& sizes, const fs::path& outDir,
                const std::string& name, std::string& error) {
    std::string text;
    if (!ReadFile(svg, text)) {
        error = svg.string() + ": cannot read the file";
        return false;
    }
    GError* gerr = nullptr;
    // The one handle serves all sizes, so it is released on each way out and not inside the loop
    // on success.
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerr);
    if (!handle) {
        error = svg.string() + ": not a valid SVG (" + (gerr ? gerr->message : "unknown error") + ")";
        if (gerr) g_error_free(gerr);
        return false;
    }
    gdouble wd = 0, hd = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &wd, &hd) || wd <= 0 || hd <= 0) {
        g_object_unref(handle);
        error = svg.string() + ": the root <svg> needs a width and a height in pixels";
        return false;
    }
    for (int size : sizes) {
        // Drawn again from the vectors at each size, fitted and centred in the square.
        const double scale = size / std::max(wd, hd);
        // A 100x50 drawing at size 64 has scale 0.64, so it becomes 64x32 and sits 16 px from the
        // top. The spare area stays transparent.
        const RsvgRectangle viewport{(size - wd * scale) / 2, (size - hd * scale) / 2, wd * scale, hd * scale};
        Image img;
        if (!Draw(handle, size, size, viewport, img, gerr)) {
            error = svg.string() + ": cannot draw (" + (gerr ? gerr->message : "unknown error") + ")";
            if (gerr) g_error_free(gerr);
            g_object_unref(handle);
            return false;
        }
        std::string png;
        // Gives paths such as 64x64/apps/name.png, the layout used by freedesktop icon themes.
        const fs::path dir = outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        // The order matters: nothing is encoded if the folder could not be made, and nothing is
        // written if encoding failed.
        if (ec || !stbi_write_png_to_func(AppendToString, &png, size, size, 4, img.rgba.data(), size * 4) ||
            !WriteBytes(dir / (name + ".png"), png, error)) {
            // WriteBytes names the file itself, so the general message is only for the other two
            // failures. This relies on the caller passing in an empty error.
            if (error.empty()) error = "cannot write the icons under " + outDir.string();
            g_object_unref(handle);
            return false;
        }
    }
    g_object_unref(handle);
    return true;
}

}  // namespace atlascook
