// Draws the game's pixel art into <dir>/art/:
//   stride_000.png .. stride_107.png  32 x 32 racers: grey 0-35, black 36-71,
//                                     bay 72-107; entry e has 3e, 3e+1, 3e+2
//   board.png                         172 x 93 view of the Elmwood Downs stretch
//   about_1.png .. about_3.png        32 x 32 heads of a grey, a black, a bay
//   icon.png                          64 x 64 window icon
// and the desktop icons into <dir>/icons/hicolor/<n>x<n>/apps/.
//
// The racers are built from a few shapes on a 32 x 32 grid of "materials"
// (coat, mane, cloth, silks ...), shaded and outlined, then coloured per coat
// and per post position. Usage: make_art <output dir> [contact sheet .png]
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------- colours

struct Rgb {
    int r, g, b;
};

QColor Q(Rgb c, int alpha = 255) { return QColor(c.r, c.g, c.b, alpha); }

Rgb Mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
            static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
            static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

// ---------------------------------------------------------------- materials

enum Mat : std::uint8_t {
    kNone,
    kOutline,
    kCoat,
    kCoatLight,
    kCoatShade,
    kFar,       // far-side legs, in shadow
    kFarLow,
    kLow,       // lower near legs (black points on a bay)
    kHoof,
    kMane,
    kEye,
    kMuzzle,
    kBridle,
    kSaddle,
    kCloth,
    kClothEdge,
    kDigit,
    kSilk,
    kSilkShade,
    kSilkAccent,
    kSkin,
    kBreeches,
    kBoot,
    kBootTop,
    kBlaze,
    kEyeLight,
    kBit,
};

struct Grid {
    int w, h;
    std::vector<Mat> m;
    Grid(int width, int height) : w(width), h(height), m(static_cast<std::size_t>(width * height), kNone) {}
    Mat At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return kNone;
        return m[static_cast<std::size_t>(y * w + x)];
    }
    void Set(int x, int y, Mat v) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        m[static_cast<std::size_t>(y * w + x)] = v;
    }
    // Every pixel whose centre passes the test.
    void Fill(const std::function<bool(double, double)>& inside, Mat v) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(x, y, v);
    }
};

struct P {
    double x, y;
};

void Ellipse(Grid& g, P c, double rx, double ry, Mat v) {
    g.Fill([&](double x, double y) {
        double dx = (x - c.x) / rx, dy = (y - c.y) / ry;
        return dx * dx + dy * dy <= 1.0;
    }, v);
}

void Polygon(Grid& g, const std::vector<P>& pts, Mat v) {
    g.Fill([&](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in;
    }, v);
}

// A limb or a tail: a segment with a radius that runs from ra to rb.
void Capsule(Grid& g, P a, P b, double ra, double rb, Mat v) {
    g.Fill([&](double x, double y) {
        double vx = b.x - a.x, vy = b.y - a.y;
        double len2 = vx * vx + vy * vy;
        double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        double px = a.x + t * vx - x, py = a.y + t * vy - y;
        double r = ra + (rb - ra) * t;
        return px * px + py * py <= r * r;
    }, v);
}

// ---------------------------------------------------------------- digits

// 3 x 5 digits; in 10, 11 and 12 the ones are drawn two pixels wide.
const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"}, {"##.", "..#", ".#.", "..#", "##."},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "##.", "..#", "##."},
    {".##", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "##."}};

const char* const kNarrowOne[5] = {".#", "##", ".#", ".#", ".#"};

int NumberWidth(int n) { return n == 11 ? 5 : n >= 10 ? 6 : 3; }

// Draws number n (1..12) with its left edge at x and its top at y.
void DrawNumber(Grid& g, int n, int x, int y, Mat v) {
    auto glyph = [&](const char* const rows[5], int width) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < width; ++c)
                if (rows[r][c] == '#') g.Set(x + c, y + r, v);
        x += width + 1;
    };
    if (n >= 10) {
        glyph(kNarrowOne, 2);
        n -= 10;
        if (n == 1) {
            glyph(kNarrowOne, 2);
            return;
        }
    }
    glyph(kDigits[n], 3);
}

// ---------------------------------------------------------------- passes

// Light along every top line, shade along the bottom ones (the belly, under
// the neck), "depth" pixels deep.
void ShadeCoat(Grid& g, int depth) {
    Grid shaded = g;
    auto body = [&g](int x, int y) {
        Mat v = g.At(x, y);
        return v == kCoat || v == kMane;
    };
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (g.At(x, y) != kCoat) continue;
            bool edgeBelow = false, edgeAbove = false;
            for (int d = 1; d <= 2 * depth; ++d) edgeBelow = edgeBelow || !body(x, y + d);
            for (int d = 1; d <= depth; ++d) edgeAbove = edgeAbove || !body(x, y - d);
            if (edgeBelow) shaded.Set(x, y, kCoatShade);
            else if (edgeAbove) shaded.Set(x, y, kCoatLight);
        }
    g = shaded;
}

// One dark pixel around the whole figure keeps it clear on dirt and turf.
void Outline(Grid& g) {
    Grid out = g;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (g.At(x, y) != kNone) continue;
            if (g.At(x - 1, y) != kNone || g.At(x + 1, y) != kNone || g.At(x, y - 1) != kNone ||
                g.At(x, y + 1) != kNone)
                out.Set(x, y, kOutline);
        }
    g = out;
}

// ---------------------------------------------------------------- the racer

struct Leg {
    P top, joint, hoof;
};
struct Stride {
    double bob;          // the body rises in the gathered phase
    Leg nearFore, farFore, nearHind, farHind;
    P tailTip;
};

// Three phases of the gallop: stretched out, gathered under, landing.
const Stride kStrides[3] = {
    {0.0,
     {{21.5, 18.5}, {25.0, 21.5}, {29.0, 23.0}},
     {{20.5, 18.5}, {22.5, 22.5}, {24.5, 27.0}},
     {{9.5, 18.0}, {6.5, 22.5}, {2.0, 25.5}},
     {{10.5, 18.0}, {8.5, 23.0}, {5.5, 27.5}},
     {1.0, 16.0}},
    {-1.0,
     {{21.0, 18.5}, {21.5, 23.5}, {18.5, 25.5}},
     {{20.5, 18.5}, {23.0, 23.5}, {21.5, 27.5}},
     {{10.5, 18.0}, {13.0, 22.5}, {15.5, 26.0}},
     {{10.0, 18.0}, {11.5, 23.0}, {12.5, 27.5}},
     {1.5, 14.0}},
    {0.0,
     {{21.5, 18.5}, {23.0, 23.5}, {23.5, 28.5}},
     {{20.5, 18.5}, {24.5, 21.0}, {27.5, 23.0}},
     {{10.0, 18.0}, {9.0, 23.0}, {9.5, 28.5}},
     {{9.5, 18.0}, {6.5, 22.5}, {3.5, 25.5}},
     {1.0, 15.0}},
};

void DrawLeg(Grid& g, const Leg& leg, double dy, bool hind, Mat upper, Mat lower) {
    P top{leg.top.x, leg.top.y + dy}, joint{leg.joint.x, leg.joint.y + dy};
    P hoof = leg.hoof;  // hooves keep to the ground line whatever the body does
    double thick = hind ? 1.7 : 1.35;
    Capsule(g, top, joint, thick, 0.95, upper);
    Capsule(g, joint, hoof, 0.8, 0.7, lower);
    // The hoof: the last pixel or two of the leg, darker.
    double vx = hoof.x - joint.x, vy = hoof.y - joint.y;
    double len = std::sqrt(vx * vx + vy * vy);
    P h{hoof.x - vx / len * 0.6, hoof.y - vy / len * 0.6};
    Capsule(g, h, hoof, 0.75, 0.75, kHoof);
}

// The horse and jockey, as materials; entry selects nothing here but the
// number on the cloth.
Grid DrawRacer(int phase, int number) {
    const Stride& s = kStrides[phase];
    const double dy = s.bob;
    Grid g(32, 32);

    // Far legs first, in shadow.
    DrawLeg(g, s.farHind, dy, true, kFar, kFarLow);
    DrawLeg(g, s.farFore, dy, false, kFar, kFarLow);

    // Tail streaming out behind.
    Capsule(g, {7.5, 13.5 + dy}, s.tailTip, 1.3, 0.9, kMane);
    Capsule(g, {6.5, 14.0 + dy}, {s.tailTip.x + 0.5, s.tailTip.y + 1.5}, 1.0, 0.6, kMane);

    // Body: quarters, barrel, chest; the neck and the head reaching forward.
    Ellipse(g, {10.0, 16.0 + dy}, 4.2, 4.4, kCoat);
    Ellipse(g, {15.5, 16.6 + dy}, 8.0, 3.9, kCoat);
    Ellipse(g, {21.0, 16.3 + dy}, 3.6, 3.9, kCoat);
    Polygon(g, {{18.5, 14.0 + dy}, {22.0, 10.0 + dy}, {25.0, 6.5 + dy}, {27.5, 8.0 + dy},
                {26.0, 11.5 + dy}, {24.5, 16.0 + dy}, {21.0, 17.5 + dy}},
            kCoat);
    Polygon(g, {{24.8, 5.6 + dy}, {27.2, 4.6 + dy}, {29.2, 6.2 + dy}, {31.6, 9.4 + dy},
                {31.4, 11.2 + dy}, {29.8, 11.6 + dy}, {27.6, 10.4 + dy}, {25.6, 9.2 + dy}},
            kCoat);
    Polygon(g, {{25.2, 5.8 + dy}, {25.6, 3.2 + dy}, {26.9, 5.0 + dy}}, kCoat);  // ear

    ShadeCoat(g, 1);

    // Mane along the crest of the neck.
    Capsule(g, {21.6, 10.2 + dy}, {25.2, 6.0 + dy}, 1.0, 0.8, kMane);
    // Eye, nostril and bridle.
    g.Set(28, static_cast<int>(7 + dy), kEye);
    g.Set(30, static_cast<int>(10 + dy), kMuzzle);
    g.Set(29, static_cast<int>(9 + dy), kBridle);  // noseband

    // Near legs over the body.
    DrawLeg(g, s.nearHind, dy, true, kCoat, kLow);
    DrawLeg(g, s.nearFore, dy, false, kCoat, kLow);

    // Saddle cloth with the program number, and the saddle on top of it.
    int top = static_cast<int>(12 + dy);
    for (int y = top + 1; y <= top + 7; ++y)
        for (int x = 10; x <= 17; ++x)
            g.Set(x, y, (x == 10 || x == 17 || y == top + 7) ? kClothEdge : kCloth);
    for (int x = 10; x <= 18; ++x) g.Set(x, top, kSaddle);
    DrawNumber(g, number, 11 + (6 - NumberWidth(number) + 1) / 2, top + 1, kDigit);

    // The jockey, crouched over the withers.
    Capsule(g, {14.0, 7.3 + dy}, {19.0, 5.6 + dy}, 1.6, 1.5, kSilk);      // back
    Capsule(g, {14.2, 8.6 + dy}, {18.8, 7.0 + dy}, 0.8, 0.8, kSilkShade);  // underside
    Capsule(g, {19.3, 6.6 + dy}, {23.6, 9.1 + dy}, 0.75, 0.65, kSilkShade);  // arm
    g.Set(24, static_cast<int>(9 + dy), kSkin);                            // hands
    Capsule(g, {14.0, 9.0 + dy}, {18.8, 10.1 + dy}, 1.15, 0.9, kBreeches);  // thigh
    Capsule(g, {18.4, 10.6 + dy}, {17.2, 12.3 + dy}, 0.8, 0.75, kBoot);     // boot
    g.Set(18, static_cast<int>(10 + dy), kBootTop);
    Ellipse(g, {20.3, 3.6 + dy}, 1.9, 1.7, kSilkAccent);                    // cap
    g.Set(21, static_cast<int>(5 + dy), kSkin);
    g.Set(22, static_cast<int>(5 + dy), kSkin);
    g.Set(22, static_cast<int>(4 + dy), kSkin);
    // Reins from the hands to the bit.
    g.Set(25, static_cast<int>(9 + dy), kBridle);
    g.Set(26, static_cast<int>(9 + dy), kBridle);
    g.Set(27, static_cast<int>(10 + dy), kBridle);
    g.Set(28, static_cast<int>(10 + dy), kBridle);

    Outline(g);
    return g;
}

// ---------------------------------------------------------------- palettes

struct Coat {
    const char* name;
    Rgb coat, light, shade, far, low, mane, hoof, outline;
};

const Coat kCoats[3] = {
    {"grey", {172, 174, 178}, {214, 216, 220}, {126, 128, 134}, {112, 114, 120}, {142, 144, 150},
     {232, 232, 236}, {60, 58, 56}, {44, 44, 50}},
    {"black", {46, 44, 48}, {92, 90, 98}, {26, 24, 28}, {20, 18, 22}, {36, 34, 38},
     {14, 14, 16}, {8, 8, 8}, {0, 0, 0}},
    {"bay", {156, 84, 38}, {196, 122, 66}, {112, 58, 26}, {92, 48, 22}, {34, 26, 22},
     {26, 20, 18}, {12, 10, 10}, {38, 18, 8}},
};

struct Cloth {
    Rgb cloth, digit;
};

// The North American post-position colours, each with its usual number colour.
const Cloth kCloths[12] = {
    {{214, 28, 32}, {255, 255, 255}},   // 1 red
    {{246, 246, 242}, {10, 10, 10}},    // 2 white
    {{28, 64, 206}, {255, 255, 255}},   // 3 blue
    {{250, 214, 30}, {10, 10, 10}},     // 4 yellow
    {{22, 138, 56}, {255, 255, 255}},   // 5 green
    {{18, 18, 20}, {250, 214, 30}},     // 6 black
    {{248, 128, 20}, {10, 10, 10}},     // 7 orange
    {{250, 150, 192}, {10, 10, 10}},    // 8 pink
    {{40, 200, 196}, {10, 10, 10}},     // 9 turquoise
    {{124, 40, 166}, {255, 255, 255}},  // 10 purple
    {{150, 150, 154}, {200, 16, 16}},   // 11 grey
    {{164, 228, 40}, {10, 10, 10}},     // 12 lime
};

struct Silks {
    Rgb body, accent, skin;
};

// Owners' colours, one set per stall so no two riders look alike.
const Silks kSilks[12] = {
    {{236, 190, 40}, {24, 24, 30}, {232, 184, 146}},    // gold, black cap
    {{20, 120, 70}, {246, 246, 246}, {198, 140, 100}},  // emerald, white
    {{240, 240, 240}, {200, 30, 40}, {236, 196, 160}},  // white, red
    {{200, 30, 40}, {250, 220, 40}, {150, 98, 64}},     // crimson, yellow
    {{30, 70, 190}, {250, 250, 250}, {232, 184, 146}},  // royal blue, white
    {{110, 40, 150}, {236, 190, 40}, {210, 160, 120}},  // purple, gold
    {{250, 140, 30}, {30, 60, 160}, {236, 196, 160}},   // orange, blue
    {{120, 190, 240}, {24, 40, 110}, {150, 98, 64}},    // sky blue, navy
    {{128, 24, 40}, {210, 210, 216}, {232, 184, 146}},  // maroon, silver
    {{250, 230, 60}, {20, 120, 60}, {198, 140, 100}},   // yellow, green
    {{240, 110, 170}, {30, 30, 30}, {236, 196, 160}},   // pink, black
    {{40, 40, 44}, {230, 60, 40}, {210, 160, 120}},     // black, scarlet
};

QImage Paint(const Grid& g, const Coat& coat, const Cloth& cloth, const Silks& silks) {
    QImage img(g.w, g.h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    Rgb clothEdge = cloth.cloth.r + cloth.cloth.g + cloth.cloth.b < 120 ? Rgb{70, 70, 74}
                                                                        : Darker(cloth.cloth, 0.35);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            Rgb c{};
            switch (g.At(x, y)) {
                case kNone: continue;
                case kOutline: c = coat.outline; break;
                case kCoat: c = coat.coat; break;
                case kCoatLight: c = coat.light; break;
                case kCoatShade: c = coat.shade; break;
                case kFar: c = coat.far; break;
                case kFarLow: c = Darker(coat.low, 0.3); break;
                case kLow: c = coat.low; break;
                case kHoof: c = coat.hoof; break;
                case kMane: c = coat.mane; break;
                case kEye: c = {8, 8, 8}; break;
                case kMuzzle: c = Darker(coat.shade, 0.35); break;
                case kBridle: c = {120, 66, 28}; break;
                case kSaddle: c = {70, 40, 20}; break;
                case kCloth: c = cloth.cloth; break;
                case kClothEdge: c = clothEdge; break;
                case kDigit: c = cloth.digit; break;
                case kSilk: c = silks.body; break;
                case kSilkShade: c = Darker(silks.body, 0.25); break;
                case kSilkAccent: c = silks.accent; break;
                case kSkin: c = silks.skin; break;
                case kBreeches: c = {244, 242, 236}; break;
                case kBoot: c = {20, 18, 18}; break;
                case kBootTop: c = {178, 120, 64}; break;
                case kBlaze: c = {244, 244, 240}; break;
                case kEyeLight: c = {190, 190, 200}; break;
                case kBit: c = {200, 200, 210}; break;
            }
            img.setPixelColor(x, y, Q(c));
        }
    return img;
}

// ---------------------------------------------------------------- heads

// A head in profile looking right, with its neck running down to the lower
// left, for the About window and the icon. Drawn on a grid of any size: k is
// pixels per unit of the 32-unit design, (ox, oy) where its corner lands.
Grid DrawHead(int size, double k, double ox, double oy, bool blaze) {
    Grid g(size, size);
    auto at = [&](double x, double y) { return P{ox + x * k, oy + y * k}; };
    auto poly = [&](std::vector<P> pts, Mat v) {
        for (P& q : pts) q = at(q.x, q.y);
        Polygon(g, pts, v);
    };
    poly({{2.0, 32.0}, {4.0, 21.0}, {8.0, 11.0}, {13.0, 6.5}, {19.0, 10.0}, {18.0, 21.0},
          {16.0, 32.0}},
         kCoat);                                                                  // neck
    Ellipse(g, at(15.0, 12.5), 6.0 * k, 5.6 * k, kCoat);                          // cheek
    poly({{12.5, 6.5}, {18.5, 6.0}, {24.0, 11.0}, {29.4, 17.4}, {29.0, 22.0},
          {23.0, 22.5}, {17.0, 17.5}},
         kCoat);                                                                  // face
    Ellipse(g, at(26.2, 20.0), 3.6 * k, 3.2 * k, kCoat);                          // muzzle
    poly({{11.6, 7.8}, {12.4, 2.6}, {13.4, 0.8}, {16.4, 6.0}}, kCoat);            // ears
    poly({{15.0, 7.0}, {16.6, 2.6}, {17.8, 1.0}, {19.4, 7.8}}, kCoat);
    ShadeCoat(g, std::max(1, static_cast<int>(std::lround(k))));
    Polygon(g, {at(13.4, 6.2), at(13.6, 2.6), at(15.2, 5.8)}, kMuzzle);           // inside the ear

    // Mane down the crest and a forelock between the ears.
    Capsule(g, at(11.0, 8.0), at(6.5, 16.0), 1.6 * k, 2.3 * k, kMane);
    Capsule(g, at(6.5, 16.0), at(2.8, 31.0), 2.3 * k, 2.0 * k, kMane);
    Capsule(g, at(15.4, 6.0), at(17.0, 8.8), 1.0 * k, 0.6 * k, kMane);
    if (blaze) Capsule(g, at(19.4, 8.4), at(27.4, 18.6), 0.7 * k, 1.3 * k, kBlaze);

    // Bridle: cheekpiece down to the bit, noseband, browband.
    Capsule(g, at(15.8, 7.4), at(22.8, 21.2), 0.45 * k, 0.45 * k, kBridle);
    Capsule(g, at(20.6, 16.8), at(25.8, 13.4), 0.45 * k, 0.45 * k, kBridle);
    Capsule(g, at(15.6, 8.4), at(19.6, 8.0), 0.45 * k, 0.45 * k, kBridle);
    Ellipse(g, at(23.0, 21.6), 0.9 * k, 0.9 * k, kBit);

    Ellipse(g, at(19.2, 12.4), 1.05 * k, 0.9 * k, kEye);
    g.Set(static_cast<int>(at(19.0, 12.0).x), static_cast<int>(at(19.0, 12.0).y), kEyeLight);
    Ellipse(g, at(27.8, 18.6), 0.7 * k, 0.9 * k, kMuzzle);                       // nostril
    Capsule(g, at(25.0, 22.8), at(28.0, 22.2), 0.35 * k, 0.35 * k, kMuzzle);      // mouth
    Outline(g);
    return g;
}

// ---------------------------------------------------------------- icon

// A lucky gold horseshoe with a bay's head looking out of it, drawn afresh
// at each size (the 64-pixel design scaled by size / 64), so the small
// desktop icons are pixel art of their own and not a blurred copy.
QImage DrawIcon(int size = 64) {
    const double s = size / 64.0;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const Rgb gold{214, 168, 52}, light{252, 224, 120}, shade{146, 104, 26}, edge{70, 46, 10};
    const double cx = 32.0 * s, cy = 30.0 * s;
    auto shoe = [&](double x, double y) {
        double dx = (x - cx) / (29.0 * s), dy = (y - cy) / (28.5 * s);
        double ix = (x - cx) / (19.5 * s), iy = (y - cy) / (19.0 * s);
        bool ring = dx * dx + dy * dy <= 1.0 && ix * ix + iy * iy > 1.0;
        double angle = std::atan2(y - cy, x - cx) * 180.0 / 3.14159265358979;
        return ring && !(angle > 52.0 && angle < 128.0);  // open at the heel
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double px = x + 0.5, py = y + 0.5;
            if (!shoe(px, py)) continue;
            double r = std::hypot(px - cx, py - cy);
            Rgb c = r > 26.5 * s ? shade : r < 21.5 * s ? light : gold;
            if (py - cy < -20.0 * s && r > 21.5 * s && r < 26.5 * s) c = Mix(gold, light, 0.35);
            img.setPixelColor(x, y, Q(c));
        }
    // Nail holes round the shoe, where there is room for them.
    if (size >= 32)
        for (int k = 0; k < 8; ++k) {
            double a = (-200.0 + k * 31.4) * 3.14159265358979 / 180.0;
            int x = static_cast<int>(std::floor(cx + std::cos(a) * 24.0 * s));
            int y = static_cast<int>(std::floor(cy + std::sin(a) * 23.6 * s));
            img.setPixelColor(x, y, Q(edge));
            if (size >= 64) img.setPixelColor(x + 1, y, Q(edge));
        }
    // A dark rim so the shoe stands out on any title bar.
    QImage rim = img.copy();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (img.pixelColor(x, y).alpha() != 0) continue;
            bool next = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (x + dx >= 0 && x + dx < size && y + dy >= 0 && y + dy < size &&
                    img.pixelColor(x + dx, y + dy).alpha() != 0)
                    next = true;
            if (next) rim.setPixelColor(x, y, Q(edge));
        }
    img = rim;

    Grid head = DrawHead(size, 1.4 * s, 12.0 * s, 19.2 * s, true);
    const Cloth plain{{0, 0, 0}, {0, 0, 0}};
    const Silks none{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    QImage face = Paint(head, kCoats[2], plain, none);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (face.pixelColor(x, y).alpha() != 0) img.setPixelColor(x, y, face.pixelColor(x, y));
    return img;
}

// ---------------------------------------------------------------- board

// Ordered dithering: t in [0, 1] stepped into "levels" bands, with a 4 x 4
// Bayer pattern between neighbouring bands so gradients stay pixel-art.
struct ClocklessDither {
    double Step(double t, int x, int y, int levels) const {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        double v = t * levels;
        double base = std::floor(v);
        double frac = v - base;
        double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
        return std::min(1.0, (base + (frac > threshold ? 1.0 : 0.0)) / levels);
    }
};

// Pixel letters: '#' ink. Two sizes, each glyph as wide as its rows.
using Glyph = std::vector<std::string>;

Glyph BigLetter(char c) {
    switch (c) {
        case 'V': return {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."};
        case 'E': return {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
        case 'R': return {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
        case 'D': return {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
        case 'A': return {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
        case 'N': return {"#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"};
        case 'O': return {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
        default: return {"..", "..", "..", "..", "..", "..", ".."};
    }
}

Glyph SmallLetter(char c) {
    switch (c) {
        case 'E': return {"###", "#..", "##.", "#..", "###"};
        case 'L': return {"#..", "#..", "#..", "#..", "###"};
        case 'M': return {"#...#", "##.##", "#.#.#", "#...#", "#...#"};
        case 'W': return {"#...#", "#...#", "#.#.#", "##.##", "#...#"};
        case 'O': return {".#.", "#.#", "#.#", "#.#", ".#."};
        case 'D': return {"##.", "#.#", "#.#", "#.#", "##."};
        case 'N': return {"#..#", "##.#", "#.##", "#..#", "#..#"};
        case 'S': return {".##", "#..", ".#.", "..#", "##."};
        default: return {".", ".", ".", ".", "."};
    }
}

int TextWidth(const std::string& text, Glyph (*font)(char), int scale) {
    int w = 0;
    for (char c : text) w += (static_cast<int>(font(c)[0].size()) + 1) * scale;
    return w - scale;
}

// Writes text with its top left at (x, y); every ink pixel is a scale x scale block.
void DrawText(QImage& img, const std::string& text, Glyph (*font)(char), int x, int y, int scale,
              Rgb ink) {
    for (char c : text) {
        Glyph g = font(c);
        for (std::size_t r = 0; r < g.size(); ++r)
            for (std::size_t k = 0; k < g[r].size(); ++k)
                if (g[r][k] == '#')
                    for (int a = 0; a < scale; ++a)
                        for (int b = 0; b < scale; ++b)
                            img.setPixelColor(x + static_cast<int>(k) * scale + b,
                                              y + static_cast<int>(r) * scale + a, Q(ink));
        x += (static_cast<int>(g[0].size()) + 1) * scale;
    }
}

// Adds a one-pixel rim of colour round every pixel of ink (ink found by colour).
void Rim(QImage& img, QRect area, Rgb ink, Rgb rim) {
    QImage src = img.copy();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor here = src.pixelColor(x, y);
            if (here == Q(ink)) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (src.valid(x + dx, y + dy) && src.pixelColor(x + dx, y + dy) == Q(ink))
                        img.setPixelColor(x, y, Q(rim));
        }
}

void FillRect(QImage& img, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (img.valid(x, y)) img.setPixelColor(x, y, Q(c));
}

void Blit(QImage& img, const QImage& sprite, int x0, int y0) {
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (sprite.pixelColor(x, y).alpha() != 0 && img.valid(x0 + x, y0 + y))
                img.setPixelColor(x0 + x, y0 + y, sprite.pixelColor(x, y));
}

// The sky with its clouds, the trees along the back stretch and the lawn
// beyond the stands.
void DrawBackdrop(QImage& img, const ClocklessDither& dither) {
    const int w = img.width();
    // Sky, lighter towards the horizon, in dithered bands.
    const Rgb skyTop{70, 130, 210}, skyLow{176, 212, 242};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < w; ++x) {
            double t = y / 29.0;
            img.setPixelColor(x, y, Q(Mix(skyTop, skyLow, dither.Step(t, x, y, 6))));
        }
    // Clouds.
    auto cloud = [&](double cx, double cy, double s) {
        for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 3.0}, {3.5, -1.0, 3.5}, {7.5, 0.2, 2.8},
                                 {-3.5, 0.6, 2.2}})
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < w; ++x) {
                    double ex = (x + 0.5 - cx - dx * s) / (r * s * 1.4);
                    double ey = (y + 0.5 - cy - dy * s) / (r * s * 0.8);
                    if (ex * ex + ey * ey <= 1.0)
                        img.setPixelColor(x, y, Q(ey > 0.35 ? Rgb{214, 226, 240} : Rgb{250, 250, 252}));
                }
    };
    cloud(128.0, 6.0, 1.0);
    cloud(156.0, 13.0, 0.7);
    cloud(10.0, 4.0, 0.6);

    // Trees along the back stretch.
    for (int x = 0; x < w; ++x) {
        int top = 24 + static_cast<int>(std::lround(2.0 * std::sin(x * 0.45) + 1.5 * std::sin(x * 0.17 + 1.0)));
        for (int y = top; y < 31; ++y)
            img.setPixelColor(x, y, Q((x + y) % 3 == 0 ? Rgb{30, 96, 44} : Rgb{40, 116, 52}));
    }

    // Lawn beyond the stands, a hedge along its edge.
    FillRect(img, 0, 31, w - 1, 38, {70, 150, 64});
    for (int x = 0; x < w; ++x) img.setPixelColor(x, 31, Q(x % 2 ? Rgb{36, 104, 44} : Rgb{46, 120, 50}));
}

void DrawGrandstand(QImage& img) {
    // The grandstand: roof, fascia with the track's name, the crowd, columns.
    const int left = 2, right = 112;
    for (int y = 6; y <= 10; ++y) {
        int slope = (10 - y);
        FillRect(img, left + slope, y, right - slope, y, y == 6 ? Rgb{60, 130, 80} : Rgb{30, 90, 56});
    }
    FillRect(img, left, 11, right, 17, {24, 70, 44});                       // fascia
    FillRect(img, left, 17, right, 17, {230, 226, 210});
    std::string sign = "ELMWOOD DOWNS";
    int signX = left + (right - left + 1 - TextWidth(sign, SmallLetter, 1)) / 2;
    DrawText(img, sign, SmallLetter, signX, 12, 1, {246, 214, 96});
    FillRect(img, left, 18, right, 37, {58, 52, 50});                       // shade under the roof
    for (int row = 0; row < 6; ++row) {
        int y = 20 + row * 3;
        FillRect(img, left + 1, y + 2, right - 1, y + 2, {120, 112, 104});  // a tier
        for (int x = left + 2 + (row % 2); x < right - 1; x += 2) {
            std::uint32_t hash = static_cast<std::uint32_t>(x * 73856093u ^ (row + 1) * 19349663u);
            hash = (hash ^ (hash >> 13)) * 0x5bd1e995u;
            if ((hash >> 5) % 7 == 0) continue;  // an empty seat
            static const Rgb shirts[] = {{220, 60, 50}, {240, 240, 236}, {60, 90, 200},
                                         {240, 200, 60}, {60, 160, 90},  {200, 120, 200},
                                         {250, 150, 60}, {140, 200, 230}};
            Rgb shirt = shirts[(hash >> 9) % 8];
            static const Rgb faces[] = {{236, 196, 160}, {198, 140, 100}, {150, 98, 64}};
            img.setPixelColor(x, y, Q(faces[(hash >> 17) % 3]));
            img.setPixelColor(x, y + 1, Q(shirt));
        }
    }
    for (int x = left; x <= right; x += 22) FillRect(img, x, 18, x + 1, 37, {214, 210, 196});
    FillRect(img, left, 36, right, 38, {226, 218, 190});                    // front wall
    for (int x = left + 4; x < right - 4; x += 8) FillRect(img, x, 37, x + 3, 37, {90, 80, 70});
    // Pennants on the roof.
    static const Rgb flags[] = {{210, 40, 40}, {246, 246, 246}, {40, 70, 190}, {246, 206, 40}};
    for (int k = 0; k < 4; ++k) {
        int x = 16 + k * 28;
        int top = 1, base = 6 + 0;
        FillRect(img, x, top, x, base, {80, 70, 60});
        for (int r = 0; r < 3; ++r) FillRect(img, x + 1, top + r, x + 4 - r, top + r, flags[k]);
    }
}

void DrawTrack(QImage& img, const ClocklessDither& dither) {
    const int w = img.width(), h = img.height();
    // Apron grass, the outer rail, the dirt, the inner rail and the infield.
    FillRect(img, 0, 39, w - 1, 40, {60, 140, 60});
    for (int x = 0; x < w; ++x) {
        img.setPixelColor(x, 41, Q({250, 250, 250}));
        img.setPixelColor(x, 42, Q({200, 200, 196}));
        if (x % 7 == 3) img.setPixelColor(x, 43, Q({210, 210, 206}));
    }
    for (int y = 43; y <= 64; ++y)
        for (int x = 0; x < w; ++x) {
            if (y == 43 && x % 7 == 3) continue;
            double t = (y - 43) / 21.0;
            Rgb dirt = Mix({140, 138, 74}, {118, 116, 58}, dither.Step(t, x, y, 4));
            std::uint32_t hash = static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u));
            if ((hash >> 7) % 23 == 0) dirt = Darker(dirt, 0.18);
            img.setPixelColor(x, y, Q(dirt));
        }
    for (int x = 0; x < w; ++x) {
        img.setPixelColor(x, 65, Q({250, 250, 250}));
        img.setPixelColor(x, 66, Q({200, 200, 196}));
        if (x % 7 == 3) img.setPixelColor(x, 67, Q({210, 210, 206}));
    }
    for (int y = 67; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y == 67 && x % 7 == 3) continue;
            bool stripe = ((x + 2 * y) / 12) % 2 == 0;
            img.setPixelColor(x, y, Q(stripe ? Rgb{34, 132, 46} : Rgb{28, 118, 40}));
        }
}

// The finish post and the wire, and the two racers at it.
void DrawFinish(QImage& img, const std::vector<QImage>& strides) {
    // The finish post: a pole with the red and white disc.
    const int post = 150;
    FillRect(img, post, 18, post + 1, 43, {246, 246, 246});
    for (int y = 9; y <= 19; ++y)
        for (int x = post - 5; x <= post + 6; ++x) {
            double dx = x + 0.5 - (post + 1.0), dy = y + 0.5 - 14.0;
            double r = std::hypot(dx, dy);
            if (r <= 5.6) img.setPixelColor(x, y, Q(r > 4.4 ? Rgb{60, 20, 20} : r > 2.8 ? Rgb{214, 30, 30} : Rgb{250, 250, 250}));
        }
    // The wire across the track.
    for (int y = 44; y <= 64; ++y) img.setPixelColor(post, y, Q(Mix({250, 250, 250}, {140, 138, 74}, 0.35)));

    // A bay with the blue 3 just ahead of a grey with the green 5, at the wire.
    Blit(img, strides[36 * 0 + 3 * 4 + 2], 100, 31);
    Blit(img, strides[36 * 2 + 3 * 2 + 0], 124, 33);
}

void DrawTitle(QImage& img) {
    const int w = img.width();
    // The name on the infield, gold with a dark rim.
    const Rgb gold{250, 210, 70};
    const int scale = 2;
    std::string title = "VERDANO";
    int tw = TextWidth(title, BigLetter, scale);
    int tx = (w - tw) / 2, ty = 73;
    DrawText(img, title, BigLetter, tx, ty, scale, gold);
    Rim(img, QRect(tx - 2, ty - 2, tw + 4, 7 * scale + 4), gold, {60, 36, 8});
    // A darker underside to each stroke gives the letters some depth.
    for (int y = ty + 1; y < ty + 7 * scale + 1; ++y)
        for (int x = tx; x < tx + tw; ++x)
            if (img.pixelColor(x, y) == Q(gold) && img.pixelColor(x, y + 1) != Q(gold))
                img.setPixelColor(x, y, Q({204, 150, 40}));
}

// The stretch at Elmwood Downs: the grandstand, the finish post, two racers
// at the wire and the name on the infield.
QImage DrawBoard(const std::vector<QImage>& strides) {
    const int w = 172, h = 93;
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Q({0, 0, 0}));
    ClocklessDither dither;
    DrawBackdrop(img, dither);
    DrawGrandstand(img);
    DrawTrack(img, dither);
    DrawFinish(img, strides);
    DrawTitle(img);
    return img;
}

// ---------------------------------------------------------------- saving

bool Save(const QImage& img, const std::filesystem::path& file) {
    if (!img.save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

QImage Scaled(const QImage& img, int k) {
    return img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir> [contact sheet .png]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "art";
    std::filesystem::create_directories(dir);
    bool ok = true;

    std::vector<QImage> strides;
    for (int c = 0; c < 3; ++c)
        for (int e = 0; e < 12; ++e)
            for (int phase = 0; phase < 3; ++phase) {
                QImage img = Paint(DrawRacer(phase, e + 1), kCoats[c], kCloths[e], kSilks[e]);
                int k = c * 36 + e * 3 + phase;
                char name[32];
                std::snprintf(name, sizeof name, "stride_%03d.png", k);
                ok = Save(img, dir / name) && ok;
                strides.push_back(img);
            }

    const Cloth plain{{0, 0, 0}, {0, 0, 0}};
    const Silks none{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    QImage heads[3];
    for (int c = 0; c < 3; ++c) heads[c] = Paint(DrawHead(32, 1.0, 0.0, 0.0, c != 0), kCoats[c], plain, none);
    for (int k = 0; k < 3; ++k)
        ok = Save(heads[k], dir / ("about_" + std::to_string(k + 1) + ".png")) && ok;
    QImage icon = DrawIcon();
    ok = Save(icon, dir / "icon.png") && ok;
    // The desktop's icon theme sizes: drawn at each size up to 64, then the
    // 64-pixel icon doubled pixel for pixel so it stays sharp.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage sized = size <= 64 ? DrawIcon(size) : Scaled(icon, size / 64);
        const auto apps = std::filesystem::path(argv[1]) / "icons" / "hicolor" /
                          (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(apps);
        ok = Save(sized, apps / "org.verdano.Verdano.png") && ok;
    }
    QImage board = DrawBoard(strides);
    ok = Save(board, dir / "board.png") && ok;

    if (argc >= 3) {
        // Every racer at four times size on the dirt colour, plus the heads.
        const int k = 4, cell = 32 * k + 8;
        QImage sheet(12 * cell, 10 * cell, QImage::Format_ARGB32);
        sheet.fill(QColor(128, 128, 64));
        for (int i = 0; i < 108; ++i) {
            int c = i / 36, e = (i % 36) / 3, phase = i % 3;
            QImage big = Scaled(strides[static_cast<std::size_t>(i)], k);
            for (int y = 0; y < big.height(); ++y)
                for (int x = 0; x < big.width(); ++x) {
                    QColor px = big.pixelColor(x, y);
                    if (px.alpha() > 0)
                        sheet.setPixelColor(e * cell + 4 + x, (c * 3 + phase) * cell + 4 + y, px);
                }
        }
        for (int h = 0; h < 3; ++h) {
            QImage big = Scaled(heads[h], k);
            for (int y = 0; y < big.height(); ++y)
                for (int x = 0; x < big.width(); ++x) {
                    QColor px = big.pixelColor(x, y);
                    if (px.alpha() > 0) sheet.setPixelColor(h * cell + 4 + x, 9 * cell + 4 + y, px);
                }
        }
        ok = Save(sheet, argv[2]) && ok;
    }
    return ok ? 0 : 1;
}
