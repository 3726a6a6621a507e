// Icons from RT_GROUP_ICON and RT_ICON resources (PNG and DIB images), the
// size chosen, drawing with transparency, shared icons, WM_SETICON.
#include "tests/support/window_test.h"

#include "../gdi/canvas.h"
#include "resource_blob.h"

#include <QBuffer>
#include <QImage>

#include <array>

namespace {

using vantrel::test::Blob;
using vantrel::test::Canvas;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// The numeric resource types behind RT_GROUP_ICON and RT_ICON. A group lists the sizes on offer
// and names each image by id; the images themselves are stored as separate kIcon resources.
constexpr unsigned kGroupIcon = 14;
constexpr unsigned kIcon = 3;

// A square PNG of one colour with a transparent top-left pixel.
std::vector<unsigned char> Png(int size, QColor color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    // One corner has zero alpha and the rest is opaque, so a test can read both a transparent and
    // a coloured pixel from the same icon. Tests that check the colour must stay away from (0, 0).
    image.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// A 2 x 2 32-bit DIB: green, with alpha, bottom row first, then its mask.
Blob Dib()
{
    Blob blob;
    // The header gives width 2 but height 4, because an icon DIB counts the colour rows and the
    // mask rows together. The 16 is the size of the colour data alone: 2 x 2 pixels of 4 bytes.
    blob.Dword(40).Dword(2).Dword(4).Word(1).Word(32).Dword(0).Dword(16).Dword(0).Dword(0).Dword(0).Dword(0);
    // Bytes run blue, green, red, alpha, so each pixel is an opaque RGB(0, 200, 0).
    for (int i = 0; i < 4; ++i)
        blob.Byte(0).Byte(200).Byte(0).Byte(255);
    // Mask rows are padded to 32 bits: two rows of 4 bytes make 8, although only 2 bits of each
    // row are used. Zero bits mean the pixel is drawn.
    for (int i = 0; i < 8; ++i)
        blob.Byte(0);
    return blob;
}

Blob Group(std::initializer_list<std::array<unsigned, 4>> entries) // size, bits, bytes, id
{
    Blob blob;
    blob.Word(0).Word(1).Word(static_cast<unsigned>(entries.size()));
    // Width and height have one byte each, so 256 cannot be written and is stored as 0.
    for (const auto& e : entries)
        blob.Byte(e[0] >= 256 ? 0 : e[0]).Byte(e[0] >= 256 ? 0 : e[0]).Byte(0).Byte(0).Word(1).Word(e[1]).Dword(e[2]).Word(e[3]);
    return blob;
}

class IconTest : public WindowTest {
protected:
    // This hides the base class function of the same name, so the base has to be called explicitly
    // before the resources are added.
    static void SetUpTestSuite()
    {
        WindowTest::SetUpTestSuite();
        Blob small;
        small.Append(Png(16, QColor(255, 0, 0)));
        Blob large;
        large.Append(Png(32, QColor(0, 0, 255)));
        vantrel::test::AddResource(kIcon, 1, small);
        vantrel::test::AddResource(kIcon, 2, large);
        vantrel::test::AddResource(kIcon, 3, Dib());
        // The byte counts come from the encoded PNGs, whose length is not known beforehand, so the
        // images must be built before their group.
        vantrel::test::AddResource(kGroupIcon, 107,
                                   Group({{16, 32, static_cast<unsigned>(small.bytes.size()), 1},
                                          {32, 32, static_cast<unsigned>(large.bytes.size()), 2}}));
        vantrel::test::AddResource(kGroupIcon, 108, Group({{2, 32, 56, 3}}));
    }
};

TEST_F(IconTest, TheImageNearestTheSizeIsLoaded)
{
    struct Row {
        int size;
        COLORREF color;
    };
    // Size 20 is 4 away from 16 and 12 away from 32, so it takes the red image; 48 is larger than
    // both and takes the blue one.
    static const Row rows[] = {{16, RGB(255, 0, 0)}, {32, RGB(0, 0, 255)}, {20, RGB(255, 0, 0)}, {48, RGB(0, 0, 255)}};
    for (const Row& row : rows) {
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107), IMAGE_ICON,
                                                   row.size, row.size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << row.size;
        Canvas canvas(64, 64);
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, which makes
        // the size LoadImageW produced visible on the canvas.
        ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(canvas.At(row.size - 1, row.size - 1), row.color) << row.size;
        EXPECT_EQ(canvas.At(row.size, row.size), RGB(255, 255, 255)) << "scaled to the size asked: " << row.size;
        EXPECT_TRUE(DestroyIcon(icon));
        EXPECT_FALSE(DestroyIcon(icon));
    }
}

TEST_F(IconTest, TransparentPixelsKeepTheBackground)
{
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    Canvas canvas(20, 20);
    const RECT all{0, 0, 20, 20};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // With the offset, icon pixel (0, 0) lands on canvas (2, 2) and icon pixel (1, 0) on (3, 2).
    DrawIconEx(canvas.dc, 2, 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(3, 2), RGB(255, 0, 0));
    DestroyIcon(icon);
}

TEST_F(IconTest, DibImagesDecodeToo)
{
    // A requested size of 0 without LR_DEFAULTSIZE means the size of the resource, here 2 x 2, so
    // (1, 1) is the last pixel covered and (2, 2) stays white.
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(108), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    Canvas canvas(4, 4);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
    DestroyIcon(icon);
}

TEST_F(IconTest, SharedIconsAreLoadedOnce)
{
    HICON a = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107));
    HICON b = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // For a shared icon DestroyIcon succeeds without ending the handle, so b, the same handle,
    // must still draw.
    EXPECT_TRUE(DestroyIcon(a));
    Canvas canvas(40, 40);
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, b, 0, 0, 0, nullptr, DI_NORMAL)) << "shared icons stay";
    EXPECT_NE(LoadIconW(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(999), IMAGE_ICON, 16, 16, 0), nullptr);
}

TEST_F(IconTest, WindowsKeepTheIconsTheyAreGiven)
{
    WindowGuard window(Recorder::Create());
    HICON big = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107));
    // WM_SETICON answers with the icon it replaces: none at first, and big when it is cleared at
    // the end. The big and small icons are kept apart, so ICON_SMALL still reads 0.
    EXPECT_EQ(SendMessageW(window.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessageW(window.hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(window.hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageW(window.hwnd, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
}

} // namespace
