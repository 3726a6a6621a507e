/*
 * Paints a small square picture as RGBA bytes, with no state kept between calls.
 * DrawDiagnosticIcon tests a grid of sample points in each pixel: InShape tells whether a point is
 * on the disc or triangle, InGlyph whether it is on the sign drawn over it. The two counts become
 * the pixel's alpha and its colour, which smooths the edges.
 */
#include "editor/DiagnosticIcons.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

using tools::DiagnosticSeverity;

// Samples per pixel on each axis, for smooth edges.
constexpr int kSamples = 4;
constexpr double kCentre = kDiagnosticIconSize / 2.0;
// Half a pixel stays free on each side: 14 / 2 - 0.5 = 6.5.
constexpr double kRadius = kCentre - 0.5;
// Half the width of the glyphs' strokes.
constexpr double kStroke = 0.95;

struct Point {
    double x;
    double y;
};

double DistanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The clamp keeps the nearest point within the segment, which gives strokes round ends. The
    // points a and b must differ, because the squared length is the divisor.
    const double along = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

bool InCircle(Point p, Point centre, double radius)
{
    return std::hypot(p.x - centre.x, p.y - centre.y) <= radius;
}

// Which side of the edge from a to b the point lies on.
double Side(Point p, Point a, Point b)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InShape(DiagnosticSeverity severity, Point p)
{
    if (severity != DiagnosticSeverity::Warning)
        return InCircle(p, {kCentre, kCentre}, kRadius);
    const Point top{kCentre, 0.5};
    const Point right{kDiagnosticIconSize - 0.5, kDiagnosticIconSize - 1.0};
    const Point left{0.5, kDiagnosticIconSize - 1.0};
    // The corners run clockwise with y growing downwards, so points inside give no negative side;
    // the reverse order would flip the signs.
    return Side(p, top, right) >= 0 && Side(p, right, left) >= 0 && Side(p, left, top) >= 0;
}

bool InGlyph(DiagnosticSeverity severity, Point p)
{
    switch (severity) {
    case DiagnosticSeverity::Error: {
        const double near = kCentre - 2.6;
        const double far = kCentre + 2.6;
        return DistanceToSegment(p, {near, near}, {far, far}) <= kStroke ||
               DistanceToSegment(p, {far, near}, {near, far}) <= kStroke;
    }
    case DiagnosticSeverity::Warning:
        // The stroke's round end reaches 8.6 + 0.95 = 9.55 and the dot starts at 10.9 - 0.95 =
        // 9.95, so a gap stays between them.
        return DistanceToSegment(p, {kCentre, 4.6}, {kCentre, 8.6}) <= kStroke ||
               InCircle(p, {kCentre, 10.9}, kStroke);
    case DiagnosticSeverity::Note:
        return InCircle(p, {kCentre, 3.9}, kStroke + 0.1) ||
               DistanceToSegment(p, {kCentre, 6.4}, {kCentre, 10.4}) <= kStroke;
    }
    return false;
}

}  // namespace

std::vector<unsigned char> DrawDiagnosticIcon(DiagnosticSeverity severity, COLORREF fill)
{
    // The glyph is dark on the light yellow of a warning, white on the rest.
    const COLORREF glyph = severity == DiagnosticSeverity::Warning ? RGB(40, 30, 0) : RGB(255, 255, 255);
    std::vector<unsigned char> pixels((size_t)kDiagnosticIconSize * kDiagnosticIconSize * 4);
    for (int y = 0; y < kDiagnosticIconSize; ++y) {
        for (int x = 0; x < kDiagnosticIconSize; ++x) {
            int shape = 0;
            int mark = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
                    // Samples off the shape never count for the glyph, so mark cannot exceed shape
                    // and the share stays within 0 to 1.
                    if (!InShape(severity, p))
                        continue;
                    ++shape;
                    if (InGlyph(severity, p))
                        ++mark;
                }
            }
            // The glyph's share of the covered part takes its colour.
            const double g = shape > 0 ? (double)mark / shape : 0.0;
            auto mix = [g](int base, int over) { return (unsigned char)std::lround(base + (over - base) * g); };
            unsigned char* pixel = &pixels[((size_t)y * kDiagnosticIconSize + x) * 4];
            pixel[0] = mix(GetRValue(fill), GetRValue(glyph));
            pixel[1] = mix(GetGValue(fill), GetGValue(glyph));
            pixel[2] = mix(GetBValue(fill), GetBValue(glyph));
            // Alpha counts all 16 samples, the colour only the covered ones, so edges fade without
            // darkening: 8 covered samples give 127.5, rounded to 128.
            pixel[3] = (unsigned char)std::lround(255.0 * shape / (kSamples * kSamples));
        }
    }
    return pixels;
}

}  // namespace editor
