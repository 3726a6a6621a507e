// Glyphs, rounded shapes and decoded pictures through QPainter and
// QImageReader, on the caller's pixels.
#include "platform/qt/raster.h"

#include "platform/qt/text.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

QColor ToColor(COLORREF color)
{
    // A COLORREF keeps red in its lowest byte, the reverse of Qt's packed order, so the channels
    // are taken out one by one: 0x000000FF is red.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The image borrows the view's memory, so painting on it changes the caller's pixels directly. The
// stride is in pixels and becomes bytes by the factor 4.
QImage Wrap(PixelView target)
{
    return QImage(reinterpret_cast<uchar*>(target.bits), target.width, target.height, target.stride * 4,
                  QImage::Format_RGB32);
}

QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// A painter on the view, clipped, without antialiasing.
class ClippedPainter {
public:
    ClippedPainter(PixelView target, const RECT& clip) : image(Wrap(target)), painter(&image)
    {
        painter.setClipRect(ToQRect(clip));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    QPainter& operator*() { return painter; }
    QPainter* operator->() { return &painter; }

private:
    // Must stay declared before the painter: it is then constructed first and destroyed last, and
    // the painter never outlives the image it draws on.
    QImage image;
    QPainter painter;
};

void ApplyStyle(QPainter& painter, const ShapeStyle& style)
{
    if (style.outline) {
        QPen pen(ToColor(style.penColor));
        // Qt treats a width of 0 as a special hairline pen, so 1 is the least.
        pen.setWidth(std::max(1, style.penWidth));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        // A new painter starts with a thin black pen, so leaving out the outline has to be said
        // explicitly.
        painter.setPen(Qt::NoPen);
    }
    if (style.fill)
        painter.setBrush(ToColor(style.brushColor));
    else
        painter.setBrush(Qt::NoBrush);
}

// A one-pixel outline through pixel centres covers x .. x + w, so the box
// that covers left .. right - 1 is one smaller than the rectangle.
QRectF OutlineBox(const RECT& box, const ShapeStyle& style)
{
    // A wide pen spreads to both sides of its path, so the path moves inward to keep the outline
    // inside the box. For a box from 0 to 10 and a pen of 3, the inset is 1 and the path runs from
    // 1 to 8; with 1.5 on either side that covers pixels 0 to 9.
    const double inset = style.outline ? (std::max(1, style.penWidth) - 1) / 2.0 : 0.0;
    return QRectF(box.left + inset, box.top + inset, box.right - box.left - 1 - 2 * inset,
                  box.bottom - box.top - 1 - 2 * inset);
}

class QtFont : public Font {
public:
    explicit QtFont(const FontRequest& request)
    {
        font.setFamily(ToQString(request.family));
        // Qt refuses pixel sizes of 0 and below.
        font.setPixelSize(std::max(1, request.pixelSize));
        // Weights outside the range go to the nearest end, so 1000 becomes 900.
        font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 100, 900)));
        font.setItalic(request.italic);
        font.setUnderline(request.underline);
        font.setStrikeOut(request.strikeOut);
        // Without kerning, the space between two characters doesn't depend on which pair they
        // form.
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferFullHinting);
        if (!request.antialias)
            font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics qm(font);
        metrics.ascent = qm.ascent();
        metrics.descent = qm.descent();
        metrics.height = metrics.ascent + metrics.descent;
        // The part of the height beyond the requested size: a height of 19 for a request of 16
        // gives 3. It never goes below 0.
        metrics.internalLeading = std::max(0, metrics.height - request.pixelSize);
        metrics.externalLeading = std::max(0, qm.leading());
        metrics.averageCharWidth = qm.averageCharWidth();
        // Some fonts give no usable average, and the width of an x stands in for it.
        if (metrics.averageCharWidth <= 0)
            metrics.averageCharWidth = qm.horizontalAdvance(QLatin1Char('x'));
        metrics.maxCharWidth = std::max(qm.maxWidth(), metrics.averageCharWidth);
        // Describes the font Qt really found, which can differ from the family asked for when that
        // one is not installed.
        const QFontInfo info(font);
        metrics.fixedPitch = info.fixedPitch();
        metrics.family = FromQString(info.family());
    }

    const FontMetrics& Metrics() const override { return metrics; }

    int TextWidth(const WCHAR* text, int count) const override
    {
        if (count <= 0)
            return 0;
        return QFontMetrics(font).horizontalAdvance(ToQString(text, count));
    }

    // Entry i is the width of the first i + 1 characters, so the last entry agrees with
    // TextWidth(). Each prefix is measured whole instead of adding up single characters, at a cost
    // that grows with the square of the length.
    std::vector<int> Offsets(const WCHAR* text, int count) const override
    {
        std::vector<int> offsets;
        if (count <= 0)
            return offsets;
        const QFontMetrics qm(font);
        const QString string = ToQString(text, count);
        offsets.reserve(static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i)
            offsets.push_back(qm.horizontalAdvance(string.left(i)));
        return offsets;
    }

    void DrawText(PixelView target, const RECT& clip, int x, int top, const WCHAR* text, int count,
                  COLORREF color) const override
    {
        if (count <= 0 || clip.right <= clip.left || clip.bottom <= clip.top)
            return;
        QImage image = Wrap(target);
        QPainter painter(&image);
        painter.setClipRect(ToQRect(clip));
        painter.setFont(font);
        painter.setPen(ToColor(color));
        // Qt places text by its baseline, while the caller gives the top: top 10 and ascent 12 put
        // the baseline at 22.
        painter.drawText(QPoint(x, top + metrics.ascent), ToQString(text, count));
    }

private:
    QFont font;
    FontMetrics metrics{};
};

} // namespace

std::shared_ptr<Font> Font::Create(const FontRequest& request)
{
    return std::make_shared<QtFont>(request);
}

void DrawRoundRect(PixelView target, const RECT& clip, const RECT& box, int ellipseWidth, int ellipseHeight,
                   const ShapeStyle& style)
{
    // A box of one pixel would leave OutlineBox() a size of zero or less, so nothing is drawn
    // below two pixels either way.
    if (box.right - box.left < 2 || box.bottom - box.top < 2)
        return;
    ClippedPainter painter(target, clip);
    ApplyStyle(*painter, style);
    // The caller gives the full size of the corner ellipse and Qt wants the radii, so 10 becomes
    // 5.
    painter->drawRoundedRect(OutlineBox(box, style), ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
}

void DrawEllipse(PixelView target, const RECT& clip, const RECT& box, const ShapeStyle& style)
{
    if (box.right - box.left < 2 || box.bottom - box.top < 2)
        return;
    ClippedPainter painter(target, clip);
    ApplyStyle(*painter, style);
    painter->drawEllipse(OutlineBox(box, style));
}

void DrawPolygon(PixelView target, const RECT& clip, const POINT* points, int count, const ShapeStyle& style)
{
    if (count < 2)
        return;
    QPolygon polygon;
    // The points are used as they are, without the adjustment of OutlineBox(). Qt joins the last
    // one to the first, so callers need not repeat it.
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    ClippedPainter painter(target, clip);
    ApplyStyle(*painter, style);
    painter->drawPolygon(polygon);
}

void DrawWideLine(PixelView target, const RECT& clip, POINT from, POINT to, int width, COLORREF color)
{
    ClippedPainter painter(target, clip);
    QPen pen(ToColor(color));
    pen.setWidth(std::max(1, width));
    // Round ends reach half the pen's width beyond both points.
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

bool DecodePicture(const uint8_t* data, size_t size, int wantedWidth, int wantedHeight, Picture& picture)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage best;
    int bestScore = 0;
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        // A file such as an icon can hold several images, and the one nearest in size wins. For a
        // wanted 32 x 32, both 16 x 16 and 48 x 48 score 32; the tie goes to the greater colour
        // depth, and at equal depth to the earlier one.
        const int score = std::abs(image.width() - wantedWidth) + std::abs(image.height() - wantedHeight);
        if (best.isNull() || score < bestScore || (score == bestScore && image.depth() > best.depth())) {
            best = image;
            bestScore = score;
        }
    } while (reader.jumpToNextImage());
    // The picture is written only after this point, so a failure leaves the caller's picture
    // unchanged. An image that fails to decode after a good one merely ends the search.
    if (best.isNull())
        return false;
    const QImage argb = best.convertToFormat(QImage::Format_ARGB32);
    picture.width = argb.width();
    picture.height = argb.height();
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        // Rows are packed without gaps, so row y starts at y * width. SetIcon() and ScalePicture()
        // count on that when they pass width * 4 as the line length.
        std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width);
    }
    return true;
}

Picture ScalePicture(const Picture& picture, int width, int height)
{
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return Picture{};
    // Wraps the pixels without a copy, which is enough because the picture is only read and
    // outlives this call.
    QImage source(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                  picture.width * 4, QImage::Format_ARGB32);
    // The result has exactly the size asked for, even if that distorts the picture. Smooth scaling
    // may answer in another pixel format, so it is converted back before the rows are copied.
    const QImage scaled =
        source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    Picture result;
    result.width = scaled.width();
    result.height = scaled.height();
    result.pixels.resize(static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
    for (int y = 0; y < result.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scaled.constScanLine(y));
        std::copy(row, row + result.width, result.pixels.begin() + static_cast<ptrdiff_t>(y) * result.width);
    }
    return result;
}

} // namespace platform::qt
