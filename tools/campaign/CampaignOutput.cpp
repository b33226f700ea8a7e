// campaign.csv, summary.json and the chart campaign.png (drawn as SVG, rasterised by the art
// pipeline's cooker so it looks as the game's art does).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AtlasCook.h"
#include "Campaign.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1400, kHeight = 1180;
constexpr int kLeft = 90, kRight = 90, kTop = 60, kPlotGap = 70;
// The three plots share what is left after the top margin, the two gaps and 60 pixels for the
// foot: (1180 - 60 - 140 - 60) / 3 = 306. They start at y = 60, 436 and 812, and the last ends at
// 1118, which leaves room for the stage marks and the closing caption.
constexpr int kPlotHeight = (kHeight - kTop - 2 * kPlotGap - 60) / 3;

// The challenge bands of normal stages: castle HP left (%) the median battle of a stage should
// leave (docs/balance.md, section 9).
struct Band {
    int from, to;  // stages shown, 1-based
    int low, high;
    const char* name;
};
// The name becomes the key under castleLeftBandMedians, while low and high set the shaded area in
// the chart. Stages past 120 belong to no band.
constexpr Band kBands[] = {{1, 10, 85, 100, "1-10"}, {11, 60, 55, 85, "11-60"}, {61, 120, 30, 70, "61-120"}};

// A failed open already puts the stream in its fail state, so the one test after the write covers
// it too. On success the error text stays as it was.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

// The stages that took the most tries, most first.
std::vector<int> Hardest(const std::vector<int>& tries, size_t n) {
    // Holds 0-based indices, so the caller adds 1 to name a stage. Stages with one try or none are
    // left out: tries {1, 4, 2, 4} give {1, 3, 2}.
    std::vector<int> idx;
    for (size_t i = 0; i < tries.size(); ++i)
        if (tries[i] > 1) idx.push_back(static_cast<int>(i));
    // The stable sort keeps stages with equal tries in stage order.
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return tries[a] > tries[b]; });
    if (idx.size() > n) idx.resize(n);
    return idx;
}

// Sorts its own copy, so the caller's list keeps its order. The values {40, 0, 70, 60} give (40 +
// 60) / 2 = 50. An empty list gives -1, which Summary takes as a stage without battles.
double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Castle HP left of each battle of each normal stage (a lost try counts 0); index 0 = stage 1.
std::vector<std::vector<double>> CastleLeftPerStage(const CampaignResult& r) {
    // Each stage in triesPerStage gets an entry, even without battles, so one index fits both
    // vectors. Rows with an id outside that range are dropped, which keeps b.id - 1 valid.
    std::vector<std::vector<double>> left(r.triesPerStage.size());
    for (const BattleRow& b : r.rows)
        if (b.kind == "stage" && b.id >= 1 && b.id <= static_cast<int>(left.size()))
            left[b.id - 1].push_back(b.outcome == "won" ? b.castleLeft : 0);
    return left;
}

// ordered_json writes the keys in the order they are set here. In castleLeftPerStage and the band
// medians, a stage or band without battles shows as null instead of the internal -1.
std::string Summary(const CampaignOptions& o, const CampaignResult& r) {
    nlohmann::ordered_json j;
    j["seed"] = o.seed;
    j["battlesPerDay"] = o.battlesPerDay;
    j["stopStage"] = o.stopStage;
    j["dt"] = o.dt;
    j["battles"] = r.rows.size();
    j["stagesPassed"] = r.stagesPassed;
    j["tutorial"] = r.tutorial;
    j["triesPerStage"] = r.triesPerStage;
    int maxTries = 0;
    for (int t : r.triesPerStage) maxTries = std::max(maxTries, t);
    j["maxTries"] = maxTries;
    nlohmann::ordered_json hardest = nlohmann::json::array();
    for (int s : Hardest(r.triesPerStage, 10))
        hardest.push_back({{"stage", s + 1}, {"tries", r.triesPerStage[s]}});
    j["hardestStages"] = hardest;
    // A cliff: three or more tries at a stage when one of the five before took only one.
    nlohmann::ordered_json cliffs = nlohmann::json::array();
    for (size_t s = 0; s < r.triesPerStage.size(); ++s) {
        if (r.triesPerStage[s] < 3) continue;
        // For stage 8, s is 7 and b runs from 2 to 6, which are stages 3 to 7. The test on s keeps
        // the unsigned subtraction from wrapping for the first five stages.
        for (size_t b = s >= 5 ? s - 5 : 0; b < s; ++b)
            if (r.triesPerStage[b] == 1) {
                cliffs.push_back(s + 1);
                // One easy stage is enough, and stopping here lists the cliff only once.
                break;
            }
    }
    j["cliffs"] = cliffs;
    // The challenge: each stage's median castle HP left, their median over each band, and the
    // stage that asked most of this player (most tries, then least castle left).
    const std::vector<std::vector<double>> left = CastleLeftPerStage(r);
    std::vector<double> stageLeft;
    for (const auto& battles : left) stageLeft.push_back(Median(battles));
    nlohmann::ordered_json perStage = nlohmann::ordered_json::array();
    // A default-built JSON value is null; it holds the stage's place, so array position 0 remains
    // stage 1.
    for (double v : stageLeft) perStage.push_back(v < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(v));
    j["castleLeftPerStage"] = perStage;
    nlohmann::ordered_json bands;
    for (const Band& band : kBands) {
        // A median of stage medians: a stage fought ten times weighs as much as one fought once.
        // Stage medians 100, 90 and 95 give 95.
        std::vector<double> v;
        // The second limit stops at the last known stage when the campaign ended inside or before
        // the band.
        for (int st = band.from; st <= band.to && st <= static_cast<int>(stageLeft.size()); ++st)
            if (stageLeft[st - 1] >= 0) v.push_back(stageLeft[st - 1]);
        bands[band.name] = v.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(Median(v));
    }
    j["castleLeftBandMedians"] = bands;
    int worst = -1;
    for (int st = 0; st < static_cast<int>(stageLeft.size()); ++st) {
        // An untried stage has a median of -1, which would otherwise pass for the least castle
        // left.
        if (r.triesPerStage[st] == 0) continue;
        // Two stages have two tries each: a loss and a win at 80 give a median of 40, a loss and a
        // win at 30 give 15, so the second is worse. On a full tie the strict comparisons keep the
        // earlier stage.
        if (worst < 0 || r.triesPerStage[st] > r.triesPerStage[worst] ||
            (r.triesPerStage[st] == r.triesPerStage[worst] && stageLeft[st] < stageLeft[worst]))
            worst = st;
    }
    if (worst >= 0) {
        j["worstStage"] = {{"stage", worst + 1}, {"tries", r.triesPerStage[worst]},
                           {"castleLeft", stageLeft[worst]}};
    } else {
        j["worstStage"] = nullptr;
    }
    int secondTries = 0;
    // Index 60 is stage 61.
    for (int st = 60; st < static_cast<int>(r.triesPerStage.size()); ++st)
        if (r.triesPerStage[st] >= 2) ++secondTries;
    j["stagesFrom61WithASecondTry"] = secondTries;
    // Coins won by each stage's winning battle, and the largest rise from one stage to the next.
    std::vector<int> coins(r.triesPerStage.size(), 0);
    // A later won row of the same stage replaces an earlier one, and a stage without a win stays
    // at 0.
    for (const BattleRow& b : r.rows)
        if (b.kind == "stage" && b.outcome == "won" && b.id >= 1 && b.id <= static_cast<int>(coins.size()))
            coins[b.id - 1] = b.coinsAfter - b.coinsBefore;
    double steepest = 0;
    // A stage that follows one without coins is skipped, which also avoids a division by zero.
    // Wins of 120 and then 300 give 2.5.
    for (size_t s = 1; s < coins.size(); ++s)
        if (coins[s - 1] > 0) steepest = std::max(steepest, static_cast<double>(coins[s]) / coins[s - 1]);
    j["coinsWonPerStage"] = coins;
    j["steepestCoinRise"] = std::round(steepest * 100) / 100;
    j["days"] = r.days;
    j["mineOpenDays"] = r.mineOpenDays;
    j["mineDays"] = r.mineDays;
    j["signIns"] = r.signIns;
    j["missionClaims"] = r.missionClaims;
    j["dragonStep"] = r.dragonStep;
    j["dragonDays"] = r.dragonDaysUsed;
    j["spent"] = {{"castleLevels", r.spent.castleLevels},
                  {"heroLevels", r.spent.heroLevels},
                  {"evolutions", r.spent.evolutions},
                  {"skillLevels", r.spent.skillLevels},
                  {"talents", r.spent.talents},
                  {"totems", r.spent.totems},
                  {"coins", r.spent.coins},
                  {"diamonds", r.spent.diamonds},
                  {"stars", r.spent.stars},
                  {"equips", r.spent.equips},
                  {"itemAttempts", r.spent.itemAttempts},
                  {"itemUpgrades", r.spent.itemUpgrades},
                  {"chestDraws", r.spent.chestDraws},
                  {"heroesUnlocked", r.spent.heroesUnlocked}};
    j["wallSeconds"] = std::round(r.wallSeconds * 10) / 10;
    j["error"] = r.error;
    return j.dump(2) + "\n";
}

// Tries per stage (bars), castle HP left per stage, and coins and diamonds held after each
// battle (lines), top to bottom.
std::string ChartSvg(const CampaignOptions& o, const CampaignResult& r) {
    // 1400 - 90 - 90 = 1220 pixels. SVG paints in document order and its y grows downward, so each
    // plot draws its frame first and subtracts heights from its bottom edge.
    const int plotW = kWidth - kLeft - kRight;
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#f6efe0\"/>\n";
    s << "<text x=\"" << kLeft
      << "\" y=\"36\" font-size=\"24\" fill=\"#3b2a1a\" font-weight=\"bold\">Campaign, seed " << o.seed
      << (o.policyFile.empty() ? "" : ", policy " + fs::path(o.policyFile).stem().string()) << ": " << r.stagesPassed << " stages, " << r.rows.size() << " battles, " << r.days
      << " days, Dragon step " << r.dragonStep << "</text>\n";

    // Tries per stage.
    const int y0 = kTop;
    // At least 1, so that the column width below can be worked out for an empty result.
    const int stages = std::max<int>(1, static_cast<int>(r.triesPerStage.size()));
    // Starting at 3 keeps the red line for three tries on the chart even when no stage needed that
    // many.
    int maxTries = 3;
    for (int t : r.triesPerStage) maxTries = std::max(maxTries, t);
    const double bw = static_cast<double>(plotW) / stages;
    s << "<rect x=\"" << kLeft << "\" y=\"" << y0 << "\" width=\"" << plotW << "\" height=\"" << kPlotHeight
      << "\" fill=\"#fffaf0\" stroke=\"#8a6a45\"/>\n";
    for (int t = 1; t <= maxTries; ++t) {
        // With maxTries at 3, one try lies at 60 + 306 - 102 = 264 and three tries at the top
        // edge, 60.
        const double y = y0 + kPlotHeight - kPlotHeight * t / static_cast<double>(maxTries);
        s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << Fixed(y, 1) << "\" y2=\""
          << Fixed(y, 1) << "\" stroke=\"" << (t == 3 ? "#c0392b" : "#d9c9ae")
          << "\" stroke-dasharray=\"4 4\"/>\n";
        s << "<text x=\"" << kLeft - 10 << "\" y=\"" << Fixed(y + 5, 1)
          << "\" font-size=\"14\" text-anchor=\"end\" fill=\"#3b2a1a\">" << t << "</text>\n";
    }
    for (int i = 0; i < static_cast<int>(r.triesPerStage.size()); ++i) {
        const int t = r.triesPerStage[i];
        const double h = kPlotHeight * t / static_cast<double>(maxTries);
        // Red begins at three tries, the same limit as the red grid line and the cliff test in
        // Summary.
        const char* color = t <= 1 ? "#5b8c3a" : t == 2 ? "#d9a21b" : "#c0392b";
        // The half-pixel inset and the width of bw - 1 leave a gap between neighbours. The lower
        // limit of 1 keeps bars visible when many stages make the columns narrow.
        s << "<rect x=\"" << Fixed(kLeft + i * bw + 0.5, 1) << "\" y=\"" << Fixed(y0 + kPlotHeight - h, 1)
          << "\" width=\"" << Fixed(std::max(1.0, bw - 1), 1) << "\" height=\"" << Fixed(h, 1) << "\" fill=\""
          << color << "\"/>\n";
    }
    // The bar of stage st has index st - 1 and its column ends at st * bw, so the label stands
    // under that right edge.
    for (int st = 0; st <= stages; st += 10)
        s << "<text x=\"" << Fixed(kLeft + st * bw, 1) << "\" y=\"" << y0 + kPlotHeight + 18
          << "\" font-size=\"13\" text-anchor=\"middle\" fill=\"#3b2a1a\">" << st << "</text>\n";
    s << "<text x=\"" << kLeft << "\" y=\"" << y0 - 8
      << "\" font-size=\"16\" fill=\"#3b2a1a\">Tries per stage</text>\n";

    // Castle HP left per stage: the median over the stage's battles (a line), every battle (dots,
    // a lost try as a red cross at 0), over the bands the calibration aims at.
    const int yc = kTop + kPlotHeight + kPlotGap;
    // Puts 100 percent at the top edge, 436, 50 percent at 589 and 0 at the bottom edge, 742.
    auto yLeft = [&](double pct) { return yc + kPlotHeight - kPlotHeight * pct / 100.0; };
    s << "<rect x=\"" << kLeft << "\" y=\"" << yc << "\" width=\"" << plotW << "\" height=\"" << kPlotHeight
      << "\" fill=\"#fffaf0\" stroke=\"#8a6a45\"/>\n";
    for (const Band& band : kBands) {
        // A band that starts past the last stage is not drawn, and one reached only in part is cut
        // at that stage.
        if (band.from > stages) continue;
        const int to = std::min(band.to, stages);
        // Band 11-60 runs from 10 * bw to 60 * bw, the left edge of stage 11's column to the right
        // edge of stage 60's. Its height is low minus high because a smaller percentage has a
        // larger y.
        s << "<rect x=\"" << Fixed(kLeft + (band.from - 1) * bw, 1) << "\" y=\"" << Fixed(yLeft(band.high), 1)
          << "\" width=\"" << Fixed((to - band.from + 1) * bw, 1) << "\" height=\""
          << Fixed(yLeft(band.low) - yLeft(band.high), 1) << "\" fill=\"#e3efd6\"/>\n";
    }
    for (int pct = 0; pct <= 100; pct += 25) {
        s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << Fixed(yLeft(pct), 1)
          << "\" y2=\"" << Fixed(yLeft(pct), 1) << "\" stroke=\"#d9c9ae\" stroke-dasharray=\"4 4\"/>\n";
        s << "<text x=\"" << kLeft - 10 << "\" y=\"" << Fixed(yLeft(pct) + 5, 1)
          << "\" font-size=\"13\" text-anchor=\"end\" fill=\"#3b2a1a\">" << pct << " %</text>\n";
    }
    const std::vector<std::vector<double>> left = CastleLeftPerStage(r);
    for (int i = 0; i < static_cast<int>(left.size()); ++i)
        for (double v : left[i]) {
            const double x = kLeft + (i + 0.5) * bw;
            if (v > 0) {
                s << "<circle cx=\"" << Fixed(x, 1) << "\" cy=\"" << Fixed(yLeft(v), 1)
                  << "\" r=\"2\" fill=\"#8a6a45\"/>\n";
            } else {
                // The cross reaches 4 pixels up and down from y = 736, so it ends at 740 and stays
                // inside the frame, whose bottom is 742.
                const double y = yLeft(0) - 6;
                s << "<path d=\"M" << Fixed(x - 4, 1) << ' ' << Fixed(y - 4, 1) << " l8 8 m0 -8 l-8 8\" stroke=\""
                  << "#c0392b\" stroke-width=\"2\"/>\n";
            }
        }
    s << "<polyline fill=\"none\" stroke=\"#3b2a1a\" stroke-width=\"2\" points=\"";
    // A stage without battles adds no point, so the line runs straight across the gap and Median's
    // -1 is never drawn.
    for (int i = 0; i < static_cast<int>(left.size()); ++i)
        if (!left[i].empty()) s << Fixed(kLeft + (i + 0.5) * bw, 1) << ',' << Fixed(yLeft(Median(left[i])), 1) << ' ';
    s << "\"/>\n";
    for (int st = 0; st <= stages; st += 10)
        s << "<text x=\"" << Fixed(kLeft + st * bw, 1) << "\" y=\"" << yc + kPlotHeight + 18
          << "\" font-size=\"13\" text-anchor=\"middle\" fill=\"#3b2a1a\">" << st << "</text>\n";
    s << "<text x=\"" << kLeft << "\" y=\"" << yc - 8
      << "\" font-size=\"16\" fill=\"#3b2a1a\">Castle HP left per stage: median (line), every battle "
         "(dots), <tspan fill=\"#c0392b\">lost tries (crosses)</tspan>, "
         "<tspan fill=\"#5b8c3a\">target bands</tspan></text>\n";

    // Coins and diamonds after each battle, and the coins each battle brought, on a log scale
    // (a smooth economy is a straight-ish rising line; a cliff or a windfall shows as a step).
    const int y1 = kTop + 2 * (kPlotHeight + kPlotGap);
    const size_t n = std::max<size_t>(1, r.rows.size());
    // Starting at 10 makes decades at least 1; with nothing held, yOf would otherwise divide by
    // zero.
    double maxValue = 10;
    for (const BattleRow& row : r.rows)
        maxValue =
            std::max({maxValue, static_cast<double>(row.coinsAfter), static_cast<double>(row.diamondsAfter)});
    // Rounds up to whole powers of ten, so the top grid line is the frame's top edge: 45000 has a
    // log10 of about 4.65 and gives 5.
    const double decades = std::ceil(std::log10(maxValue));
    // Values below 1 are drawn as 1, on the bottom edge, since a logarithm has no value at 0. With
    // 5 decades, 1000 lies at 812 + 306 - 306 * 3 / 5 = 934.4.
    auto yOf = [&](double v) {
        return y1 + kPlotHeight - kPlotHeight * std::log10(std::max(1.0, v)) / decades;
    };
    s << "<rect x=\"" << kLeft << "\" y=\"" << y1 << "\" width=\"" << plotW << "\" height=\"" << kPlotHeight
      << "\" fill=\"#fffaf0\" stroke=\"#8a6a45\"/>\n";
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double y = yOf(std::pow(10.0, d));
        s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << Fixed(y, 1) << "\" y2=\""
          << Fixed(y, 1) << "\" stroke=\"#e6dac4\"/>\n";
        s << "<text x=\"" << kLeft - 10 << "\" y=\"" << Fixed(y + 5, 1)
          << "\" font-size=\"13\" text-anchor=\"end\" fill=\"#3b2a1a\">1e" << d << "</text>\n";
    }
    // The value argument is a function that picks the number to plot from a row, so both curves
    // share one scaling. Adding 0.5 to i centres each battle in its share of the width, where the
    // dots and stage marks below stand too.
    auto line = [&](auto value, const char* color, double width) {
        s << "<polyline fill=\"none\" stroke=\"" << color << "\" stroke-width=\"" << width << "\" points=\"";
        for (size_t i = 0; i < r.rows.size(); ++i)
            s << Fixed(kLeft + plotW * (i + 0.5) / n, 1) << ',' << Fixed(yOf(value(r.rows[i])), 1) << ' ';
        s << "\"/>\n";
    };
    line([](const BattleRow& b) { return static_cast<double>(b.coinsAfter); }, "#d9a21b", 2.5);
    line([](const BattleRow& b) { return static_cast<double>(b.diamondsAfter); }, "#2e86c1", 2.5);
    // Coins brought by each battle: dots, the goblin mine's in red.
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const BattleRow& b = r.rows[i];
        const double gain = static_cast<double>(b.coinsAfter) - b.coinsBefore;
        // The log scale has no place for zero or a loss, so such battles get no dot.
        if (gain <= 0) continue;
        s << "<circle cx=\"" << Fixed(kLeft + plotW * (i + 0.5) / n, 1) << "\" cy=\"" << Fixed(yOf(gain), 1)
          << "\" r=\"2.5\" fill=\""
          << (b.kind == "mine"     ? "#c0392b"
              : b.kind == "dragon" ? "#7d3c98"
                                   : "#6e5a3a")
          << "\"/>\n";
    }
    s << "<text x=\"" << kLeft << "\" y=\"" << y1 - 8
      << "\" font-size=\"16\" fill=\"#3b2a1a\">After each battle "
      << "(log scale): <tspan fill=\"#b8860b\">coins held</tspan>, <tspan fill=\"#2e86c1\">diamonds "
         "held</tspan>; "
      << "coins won: <tspan fill=\"#6e5a3a\">stage</tspan>, <tspan fill=\"#c0392b\">goblin mine</tspan>, "
      << "<tspan fill=\"#7d3c98\">Dragon step</tspan></text>\n";
    // Where each tenth stage was first won, along the battle axis.
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const BattleRow& b = r.rows[i];
        if (b.kind != "stage" || b.outcome != "won" || b.id % 10 != 0) continue;
        // The position follows the row index, not the stage id. The distance between marks thus
        // shows how many battles the ten stages took, with retries and other kinds of battle
        // widening it.
        const double x = kLeft + plotW * (i + 0.5) / n;
        s << "<line x1=\"" << Fixed(x, 1) << "\" x2=\"" << Fixed(x, 1) << "\" y1=\"" << y1 << "\" y2=\""
          << y1 + kPlotHeight << "\" stroke=\"#d9c9ae\"/>\n";
        s << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << y1 + kPlotHeight + 18
          << "\" font-size=\"13\" text-anchor=\"middle\" fill=\"#3b2a1a\">" << b.id << "</text>\n";
    }
    s << "<text x=\"" << kLeft + plotW << "\" y=\"" << kHeight - 14
      << "\" font-size=\"13\" text-anchor=\"end\" fill=\"#3b2a1a\">battles; marks: stage 10, 20, … first "
         "won</text>\n";
    s << "</svg>\n";
    return s.str();
}

// Draws the SVG into a work folder, has Cook turn it into a single page and copies both pictures
// to the output folder. The result is read from the error text at the end, so that text must be
// empty on entry.
bool WriteChart(const CampaignOptions& o, const CampaignResult& r, std::string& error) {
    const fs::path out(o.outDir);
    const fs::path work = out / "chart";
    std::error_code ec;
    // Clears the folder first, so that leftovers of an earlier run do not mix with this one. If
    // the folder cannot be created, WriteText fails to open its file and reports that.
    fs::remove_all(work, ec);
    fs::create_directories(work / "svg", ec);
    if (!WriteText(work / "svg" / "campaign.svg", ChartSvg(o, r), error)) return false;
    atlascook::Options cook;
    cook.inputs = {work / "svg"};
    cook.outDir = work / "png";
    cook.padding = 0;
    cook.powerOfTwoPages = false;
    const atlascook::Result cooked = atlascook::Cook(cook);
    // Only atlas0.png is copied below, so a chart spread over several pages would arrive
    // incomplete. This return leaves the work folder in place, with the SVG that was handed to
    // Cook.
    if (!cooked.ok || cooked.pages != 1) {
        error = "the chart could not be rasterised: " + cooked.message;
        return false;
    }
    fs::copy_file(work / "png" / "atlas0.png", out / "campaign.png", fs::copy_options::overwrite_existing,
                  ec);
    fs::copy_file(work / "svg" / "campaign.svg", out / "campaign.svg", fs::copy_options::overwrite_existing,
                  ec);
    if (ec) error = "cannot write " + (out / "campaign.png").string() + ": " + ec.message();
    fs::remove_all(work, ec);
    return error.empty();
}

}  // namespace

namespace Campaign {

// The header and the row below must keep the same 18 columns in the same order. Text fields go out
// unquoted, so they must hold no comma or line break.
std::string Csv(const std::vector<BattleRow>& rows) {
    std::ostringstream s;
    s << "battle,day,kind,id,try,outcome,stars,game_seconds,castle_left,coins_before,coins_after,diamonds_"
         "before,"
         "diamonds_after,stars_bank,castle,team,totem,tutorial\n";
    for (const BattleRow& r : rows)
        s << r.battle << ',' << r.day << ',' << r.kind << ',' << r.id << ',' << r.attempt << ',' << r.outcome
          << ',' << r.stars << ',' << Fixed(r.gameSeconds, 2) << ',' << r.castleLeft << ',' << r.coinsBefore
          << ',' << r.coinsAfter << ',' << r.diamondsBefore << ',' << r.diamondsAfter << ',' << r.starsBank
          << ',' << r.castle << ',' << r.team << ',' << r.totem << ',' << r.tutorial << '\n';
    return s.str();
}

// The table and the summary are written before the chart, so both are already there when
// rasterising fails. The first failure ends the run of writes and its text is in error.
bool WriteOutputs(const CampaignOptions& o, const CampaignResult& r, std::string& error) {
    const fs::path out(o.outDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!WriteText(out / "campaign.csv", Csv(r.rows), error)) return false;
    if (!WriteText(out / "summary.json", Summary(o, r), error)) return false;
    return WriteChart(o, r, error);
}

}  // namespace Campaign
