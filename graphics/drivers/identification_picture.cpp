// The identification picture: layout, frame, logo and text block.
#include "graphics/drivers/identification_picture.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "support/fixed_texts.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The logo's design frame.
constexpr float kLogoWidth = 588.0f;
constexpr float kLogoHeight = 376.0f;

// One element of a logo outline: a point, or a cubic Bezier segment from the
// outline's last point through two control points to an end point.
struct LogoElement {
    bool curve;
    std::array<float, 6> xy;  // a point: x, y; a curve: control 1, control 2, end
};
struct LogoOutline {
    std::vector<LogoElement> elements;
};

// The project's logo: a V of two strokes meeting in a rounded foot, under a
// disc (four quarter arcs, 0.5523 of the radius the control-point arm).
const std::array<LogoOutline, 2> kLogo{{
    {{{false, {40, 356}},
      {false, {150, 356}},
      {false, {294, 130}},
      {false, {438, 356}},
      {false, {548, 356}},
      {false, {330, 40}},
      {true, {318, 22, 270, 22, 258, 40}}}},
    {{{false, {334, 300}},
      {true, {334, 322.1f, 316.1f, 340, 294, 340}},
      {true, {271.9f, 340, 254, 322.1f, 254, 300}},
      {true, {254, 277.9f, 271.9f, 260, 294, 260}},
      {true, {316.1f, 260, 334, 277.9f, 334, 300}}}},
}};

// The red-green-blue triples of IDCOLS: a deep blue frame and white text.
constexpr std::array<float, 3> kFrameColour{0.05f, 0.2f, 0.45f};
constexpr std::array<float, 3> kTextColour{1.0f, 1.0f, 1.0f};

// The project's name in the place of the maker's.
constexpr std::string_view kMaker = "The VANTEL project";

// One line of the text block: its text, character size, line width and the
// distance of its baseline below the previous one (full layout).
struct BlockLine {
    float width, height, line_width, drop;
};
constexpr BlockLine kFamilyLine{0.049f, 0.07f, 5.0f, 0.09f};
constexpr BlockLine kNameLine{0.035f, 0.05f, 3.0f, 0.07f};
constexpr BlockLine kTitleLine{0.014f, 0.02f, 2.0f, 0.035f};
constexpr BlockLine kMakerLine{0.021f, 0.03f, 3.0f, 0.06f};
constexpr BlockLine kSmallLine{0.0105f, 0.015f, 1.0f, 0.025f};
constexpr float kMargin = 0.02f;
constexpr float kFullLogo = 0.15f;     // height of the logo box
constexpr float kCompactLogo = 0.1f;
constexpr float kCompactDrop = 0.75f;  // line spacings of the compact layout

// The text as written: without trailing blanks, "NONE" when empty.
std::string shown(std::string_view text) {
    const int length = ITXLEN(text);
    if (length <= 0) return "NONE";
    return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

}  // namespace

void ZORSIZ(std::string_view KIND, float SIZE, std::string_view ANCHOR, float X, float Y, float& XMIN,
            float& XMAX, float& YMIN, float& YMAX) {
    float width = 0.0f;
    float height = 0.0f;
    if (KIND == "W" || KIND == "w") {
        width = SIZE;
        height = SIZE * kLogoHeight / kLogoWidth;
    } else if (KIND == "H" || KIND == "h") {
        height = SIZE;
        width = SIZE * kLogoWidth / kLogoHeight;
    } else {
        SYSERR("ZORSIZ");
    }
    if (ANCHOR == "C") {
        XMIN = X - width / 2.0f;
        YMIN = Y - height / 2.0f;
    } else if (ANCHOR == "UL" || ANCHOR == "UR" || ANCHOR == "LL" || ANCHOR == "LR") {
        XMIN = ANCHOR[1] == 'L' ? X : X - width;
        YMIN = ANCHOR[0] == 'L' ? Y : Y - height;
    } else {
        SYSERR("ZORSIZ");
    }
    XMAX = XMIN + width;
    YMAX = YMIN + height;
}

void IDCOLS(int INDEX1, int INDEX2) {
    COTRGB(INDEX1, std::span<const float>(&kFrameColour[0], 1), std::span<const float>(&kFrameColour[1], 1),
           std::span<const float>(&kFrameColour[2], 1), 1);
    COTRGB(INDEX2, std::span<const float>(&kTextColour[0], 1), std::span<const float>(&kTextColour[1], 1),
           std::span<const float>(&kTextColour[2], 1), 1);
}

void IDLOGO(float XMIN, float XMAX, float YMIN, float YMAX, int COLOUR) {
    const float sx = (XMAX - XMIN) / kLogoWidth;
    const float sy = (YMAX - YMIN) / kLogoHeight;
    const float step = std::fabs(XMAX - XMIN) * 0.001f;  // the smallest step between points
    std::vector<float> xs, ys;
    for (const LogoOutline& outline : kLogo) {
        xs.clear();
        ys.clear();
        float lx = 0.0f, ly = 0.0f;  // the last point, in the design frame
        const auto add = [&](float x, float y) {
            const float px = sx * x + XMIN;
            const float py = sy * y + YMIN;
            if (xs.empty() || std::fabs(px - xs.back()) > step || std::fabs(py - ys.back()) > step) {
                xs.push_back(px);
                ys.push_back(py);
            }
            lx = x;
            ly = y;
        };
        for (const LogoElement& e : outline.elements) {
            if (!e.curve) {
                add(e.xy[0], e.xy[1]);
                continue;
            }
            const float x0 = lx, y0 = ly;
            for (int i = 1; i <= 10; ++i) {
                const float t = static_cast<float>(i) / 10.0f;
                const float u = 1.0f - t;
                const float b0 = u * u * u, b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
                add(b0 * x0 + b1 * e.xy[0] + b2 * e.xy[2] + b3 * e.xy[4],
                    b0 * y0 + b1 * e.xy[1] + b2 * e.xy[3] + b3 * e.xy[5]);
            }
        }
        if (xs.size() < 3) continue;
        const std::vector<float> zs(xs.size(), 0.0f);
        BGNPIC(1);
        COTIND(COLOUR);
        POLY3(xs, ys, zs, static_cast<int>(xs.size()), 1);
        ENDPIC();
    }
}

void IDPICT(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view /*TEXT5*/, std::string_view /*TEXT6*/, char SEPARATOR, int KIND, int FRAME_COLOUR,
            int TEXT_COLOUR, float& XMIN, float& XMAX, float& YMIN, float& YMAX, int /*FLAG*/) {
    const bool compact = KIND == 1;
    const float drop_factor = compact ? kCompactDrop : 1.0f;
    float lx0 = 0.0f, lx1 = 0.0f, ly0 = 0.0f, ly1 = 0.0f;
    ZORSIZ("H", compact ? kCompactLogo : kFullLogo, "UL", XMIN + kMargin, YMAX - kMargin, lx0, lx1, ly0, ly1);

    // The frame.
    const std::array<float, 4> fx{XMIN, XMAX, XMAX, XMIN};
    const std::array<float, 4> fy{YMIN, YMIN, YMAX, YMAX};
    BGNPIC(1);
    COTIND(FRAME_COLOUR);
    POLY(fx, fy, 4, 1);
    ENDPIC();

    // The logo shows on the frame in the colour of the texts.
    IDLOGO(lx0, lx1, ly0, ly1, TEXT_COLOUR);

    BGNPIC(1);
    COTIND(TEXT_COLOUR);
    CESCAP(static_cast<unsigned char>(SEPARATOR));
    CFONT(2);
    CJUST(0.5f, 0.0f);
    const float centre = (XMIN + XMAX) / 2.0f;
    float y = ly0;
    const auto write = [&](const BlockLine& line, const std::string& text) {
        y -= line.drop * drop_factor;
        CSIZES(line.width, line.height);
        LINWID(line.line_width);
        LINE(centre, y, 0);
        CHARC(text);
    };
    const auto separate = [&]() {
        const float at = y - kTitleLine.height * drop_factor;
        LINWID(1.0f);
        LINE(XMIN + kMargin, at, 0);
        LINE(XMAX - kMargin, at, 1);
    };
    write(kFamilyLine, "ORBIK");
    write(kNameLine, shown(NAME));
    write(kTitleLine, shown(TITLE));
    separate();
    write(kMakerLine, std::string(kMaker));
    separate();
    CFONT(1);
    write(kSmallLine, "Version: " + shown(VERSIO));
    write(kSmallLine, shown(DATE));
    ENDPIC();
}

void IDNDRW(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view TEXT5, std::string_view TEXT6, char SEPARATOR, int KIND, int FRAME_COLOUR,
            int TEXT_COLOUR, float& XMIN, float& XMAX, float& YMIN, float& YMAX, int FLAG) {
    IDPICT(NAME, TITLE, VERSIO, DATE, TEXT5, TEXT6, SEPARATOR, KIND, FRAME_COLOUR, TEXT_COLOUR, XMIN, XMAX, YMIN, YMAX,
           FLAG);
}

}  // namespace vantel
