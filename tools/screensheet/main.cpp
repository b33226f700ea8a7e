// screensheet DIR OUT.png: lays the screens listed in DIR/index.txt ("name<TAB>label" lines, in
// order; each DIR/name.png) out as labelled thumbnails on one sheet.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 6;
// Every shot is scaled to this size whatever its own, so the grid can be computed before any
// picture is loaded.
constexpr int kThumbW = 320, kThumbH = 180;
constexpr int kGap = 12, kCaption = 26;

struct Entry {
    std::string name, label;
};

}  // namespace

// A picture that cannot be read leaves its cell without an image but keeps the label; the sheet is
// still written and the exit code becomes 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screensheet DIR OUT.png\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::ifstream index(dir + "/index.txt");
    if (!index) {
        std::fprintf(stderr, "screensheet: cannot read %s/index.txt\n", dir.c_str());
        return 1;
    }
    std::vector<Entry> entries;
    for (std::string line; std::getline(index, line);) {
        const size_t tab = line.find('\t');
        // Lines without a tab, blank ones included, are skipped silently.
        if (tab == std::string::npos) continue;
        entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    if (entries.empty()) {
        std::fprintf(stderr, "screensheet: %s/index.txt lists no screens\n", dir.c_str());
        return 1;
    }
    // Rounds up so a partly filled last row gets its space: 13 entries give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    const int width = kGap + kColumns * (kThumbW + kGap);
    const int height = kGap + rows * (kThumbH + kCaption + kGap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.10, 0.07);  // the game's dark oak
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);

    int status = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Cells fill left to right, then down. Entry 7 is in column 1 of row 1, at x = 12 + 332 =
        // 344 and y = 12 + 218 = 230.
        const int x = kGap + static_cast<int>(i % kColumns) * (kThumbW + kGap);
        const int y = kGap + static_cast<int>(i / kColumns) * (kThumbH + kCaption + kGap);
        const std::string path = dir + "/" + entries[i].name + ".png";
        cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "screensheet: cannot read %s\n", path.c_str());
            status = 1;
        } else {
            // Computed only after the status check, because a failed surface reports a size of 0.
            // The axes scale separately, so a shot of another aspect ratio is stretched to fill
            // the cell.
            const double sx = static_cast<double>(kThumbW) / cairo_image_surface_get_width(shot);
            const double sy = static_cast<double>(kThumbH) / cairo_image_surface_get_height(shot);
            // Save and restore keep one cell's transform from adding to the next. Translating
            // before scaling leaves x and y in sheet pixels.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        cairo_set_source_rgb(cr, 1.0, 0.89, 0.54);  // the panels' title gold
        cairo_text_extents_t ext;
        cairo_text_extents(cr, entries[i].label.c_str(), &ext);
        // Subtracting the bearing centres the inked part of the text rather than its origin. The
        // baseline lies 19 pixels into the 26 pixel caption band.
        cairo_move_to(cr, x + (kThumbW - ext.width) / 2 - ext.x_bearing, y + kThumbH + 19);
        cairo_show_text(cr, entries[i].label.c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "screensheet: cannot write %s\n", argv[2]);
        status = 1;
    }
    cairo_surface_destroy(sheet);
    if (status == 0) std::printf("screensheet: %zu screens -> %s\n", entries.size(), argv[2]);
    return status;
}
