// The two pictures compiled into the program: the girl on the main window
// and the balloon icon. They are read back from the resources exactly as the
// program reads them, and their file headers are checked byte by byte.
// The program's own bitmap reader is held to Qt's image reader, on these two
// files and on small bitmaps of every layout it reads.

#include "desktop/DibImage.h"
#include "NamedRows.h"
#include "QtMessageCheck.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>
#include <string>

namespace {

const QString kPicture = QStringLiteral(":/ui/Image1.bmp");
const QString kIcon = QStringLiteral(":/app/MAINICON.ico");

constexpr QRgb kSilver = 0xC0C0C0;
constexpr int kVisibleColumns = 177;  // the window clips the rest

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields of the Windows headers.
std::uint16_t u16(const QByteArray& bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::int32_t i32(const QByteArray& bytes, int at)
{
    return std::int32_t(u16(bytes, at) | std::uint32_t(u16(bytes, at + 2)) << 16);
}

// As the program reads it.
QImage load(const QString& path)
{
    QImage image = ReadDibResource(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image;
}

// As Qt's image reader (and its plugins) read it.
QImage loadWithQt(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << format << ": " << reader.errorString().toStdString();
    return image;
}

// Counts the pixels where two images differ, compared premultiplied as
// they are drawn: fully transparent pixels are alike whatever colour they hide.
int differingPixels(const QImage& ours, const QImage& qts)
{
    if (ours.size() != qts.size())
        return -1;
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = qts.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

bool containsColor(const QImage& image, QRgb color)
{
    color &= RGB_MASK;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgbAt(image, x, y) == color)
                return true;
    return false;
}

std::string hex(QRgb color)
{
    return QString::asprintf("#%06X", color & RGB_MASK).toStdString();
}

// With its alpha: #AARRGGBB.
std::string hex8(QRgb color)
{
    return QString::asprintf("#%08X", color).toStdString();
}

}  // namespace

TEST(PictureFile, IsAnUncompressedBottomUp24BitBmpAt96Dpi)
{
    const QByteArray bmp = resourceBytes(kPicture);
    ASSERT_GE(bmp.size(), 54) << "missing or truncated resource";
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(i32(bmp, 2), bmp.size()) << "file size field";
    EXPECT_EQ(i32(bmp, 14), 40) << "BITMAPINFOHEADER";
    EXPECT_EQ(i32(bmp, 18), 190) << "width";
    EXPECT_EQ(i32(bmp, 22), 283) << "height, positive for bottom-up";
    EXPECT_EQ(u16(bmp, 28), 24u) << "bits per pixel";
    EXPECT_EQ(i32(bmp, 30), 0) << "compression";
    EXPECT_EQ(i32(bmp, 38), 3780) << "horizontal pixels per metre";
    EXPECT_EQ(i32(bmp, 42), 3780) << "vertical pixels per metre";
    // 190 pixels of 3 bytes, each row padded to 572 bytes
    EXPECT_EQ(bmp.size() - i32(bmp, 10), 572 * 283);
}

TEST(PictureFile, LoadsAs190By283)
{
    const QImage picture = load(kPicture);
    EXPECT_EQ(picture.size(), QSize(190, 283));
}

TEST(IconFile, HoldsOne32By32FourBitImageWithAnEmptyMask)
{
    const QByteArray ico = resourceBytes(kIcon);
    ASSERT_GE(ico.size(), 22 + 40) << "missing or truncated resource";
    EXPECT_EQ(u16(ico, 0), 0u);
    EXPECT_EQ(u16(ico, 2), 1u) << "type: icon";
    ASSERT_EQ(u16(ico, 4), 1u) << "number of images";
    EXPECT_EQ(std::uint8_t(ico[6]), 32) << "entry width";
    EXPECT_EQ(std::uint8_t(ico[7]), 32) << "entry height";
    EXPECT_EQ(std::uint8_t(ico[8]), 16) << "entry colour count";
    const int offset = i32(ico, 18);
    const int length = i32(ico, 14);
    ASSERT_EQ(offset + length, ico.size());
    EXPECT_EQ(i32(ico, offset), 40) << "BITMAPINFOHEADER";
    EXPECT_EQ(i32(ico, offset + 4), 32) << "width";
    EXPECT_EQ(i32(ico, offset + 8), 64) << "height of image and mask";
    EXPECT_EQ(u16(ico, offset + 14), 4u) << "bits per pixel";
    // header, 16 palette entries, 32 rows of 16 bytes, then the AND mask
    const int maskAt = offset + 40 + 16 * 4 + 32 * 16;
    ASSERT_EQ(ico.size() - maskAt, 32 * 4) << "AND mask size";
    EXPECT_EQ(ico.mid(maskAt).count('\0'), 32 * 4) << "every pixel opaque";
}

TEST(IconFile, LoadsAs32By32OpaqueWithAtMost16Colors)
{
    const QImage icon = load(kIcon);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colors;
    int seeThrough = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) != 255)
                ++seeThrough;
            colors.insert(rgbAt(icon, x, y));
        }
    EXPECT_EQ(seeThrough, 0) << "pixels not fully opaque";
    EXPECT_LE(colors.size(), 16);
}

struct Ground : NamedRow {
    QString resource;
};

class SilverGround : public ::testing::TestWithParam<Ground> {};

TEST_P(SilverGround, AtAllFourCorners)
{
    const QImage image = load(GetParam().resource);
    ASSERT_FALSE(image.isNull());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    EXPECT_EQ(hex(rgbAt(image, 0, 0)), hex(kSilver)) << "top left";
    EXPECT_EQ(hex(rgbAt(image, right, 0)), hex(kSilver)) << "top right";
    EXPECT_EQ(hex(rgbAt(image, 0, bottom)), hex(kSilver)) << "bottom left";
    EXPECT_EQ(hex(rgbAt(image, right, bottom)), hex(kSilver)) << "bottom right";
}

INSTANTIATE_TEST_SUITE_P(Artwork, SilverGround,
                         ::testing::Values(Ground{"Picture", kPicture}, Ground{"Icon", kIcon}),
                         RowName());

TEST(PictureFile, ColumnsClippedByTheWindowAreBareSilver)
{
    const QImage picture = load(kPicture);
    ASSERT_EQ(picture.width(), 190);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = kVisibleColumns; x < picture.width(); ++x)
            if (rgbAt(picture, x, y) != kSilver)
                ++drawn;
    EXPECT_EQ(drawn, 0) << "pixels of the drawing would be cut off";
}

struct ColorCase : NamedRow {
    QString resource;
    QRgb color;
};

class ColorPresent : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorPresent, Somewhere)
{
    const ColorCase& c = GetParam();
    const QImage image = load(c.resource);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(containsColor(image, c.color))
        << c.name << " " << hex(c.color) << " not found in " << c.resource.toStdString();
}

const ColorCase kColors[] = {
    {"PictureHairYellow", kPicture, qRgb(255, 220, 0)},
    {"PictureBowsAndSkirtRed", kPicture, qRgb(220, 0, 0)},
    {"PictureFacePink", kPicture, qRgb(255, 180, 190)},
    {"PictureTopOrange", kPicture, qRgb(255, 140, 0)},
    {"IconBalloonRed", kIcon, qRgb(255, 0, 0)},
    {"IconBalloonGreen", kIcon, qRgb(0, 255, 0)},
    {"IconHighlightWhite", kIcon, qRgb(255, 255, 255)},
    {"IconOutlineBlack", kIcon, qRgb(0, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Artwork, ColorPresent, ::testing::ValuesIn(kColors),
                         RowName());

TEST(OwnReader, ReadsBothResourcesPixelForPixelAsQtDoes)
{
    for (const auto& [path, format] : {std::pair{kPicture, "bmp"}, std::pair{kIcon, "ico"}}) {
        const QImage ours = load(path);
        const QImage qts = loadWithQt(resourceBytes(path), format);
        EXPECT_EQ(differingPixels(ours, qts), 0) << path.toStdString();
        EXPECT_EQ(ours.hasAlphaChannel(), path == kIcon) << path.toStdString();
    }
}

// Little-endian writing of the Windows headers, for the small bitmaps below.
void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(char(value & 0xFF)).append(char(value >> 8 & 0xFF));
}

void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

struct Layout : NamedRow {
    int width;
    int height;       // negative: rows stored top-down
    int bitsPerPixel;
    quint32 compression = 0;
};

int rowBytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// A device-independent bitmap: header, a full palette for up to 8 bits, then
// rows of varied bytes (padding included, as a careless writer leaves it).
// An icon's header counts its mask's rows too; the mask hides every third pixel.
QByteArray dib(const Layout& l, bool icon)
{
    const int rows = std::abs(l.height);
    const int colors = l.bitsPerPixel <= 8 ? 1 << l.bitsPerPixel : 0;
    QByteArray bytes;
    put32(bytes, 40);
    put32(bytes, quint32(l.width));
    put32(bytes, quint32(icon ? 2 * l.height : l.height));
    put16(bytes, 1);
    put16(bytes, quint32(l.bitsPerPixel));
    put32(bytes, l.compression);
    for (int i = 0; i < 5; ++i)
        put32(bytes, 0);  // image size, resolution, colours used and important
    for (int i = 0; i < colors; ++i)
        put32(bytes, quint32(i * 0x3A1F07 + 0x102030) & 0xFFFFFF);
    for (int i = 0; i < rowBytes(l.width, l.bitsPerPixel) * rows; ++i)
        bytes.append(char(i * 37 + 11));
    if (icon) {
        const int maskRow = rowBytes(l.width, 1);
        for (int i = 0; i < maskRow * rows; ++i)
            bytes.append(char(0x92 >> i % 3));
    }
    return bytes;
}

QByteArray bmpFile(const Layout& l)
{
    const QByteArray info = dib(l, false);
    const int colors = l.bitsPerPixel <= 8 ? 1 << l.bitsPerPixel : 0;
    QByteArray bytes("BM");
    put32(bytes, quint32(14 + info.size()));
    put32(bytes, 0);
    put32(bytes, quint32(14 + 40 + 4 * colors));
    return bytes + info;
}

QByteArray icoFile(const Layout& l)
{
    const QByteArray image = dib(l, true);
    QByteArray bytes;
    put16(bytes, 0);
    put16(bytes, 1);
    put16(bytes, 1);
    bytes.append(char(l.width)).append(char(l.height)).append(char(0)).append(char(0));
    put16(bytes, 1);
    put16(bytes, quint32(l.bitsPerPixel));
    put32(bytes, quint32(image.size()));
    put32(bytes, 6 + 16);
    return bytes + image;
}

// Widths that leave row padding, each depth the reader takes, both row orders.
const Layout kLayouts[] = {
    {"OneBitNineWide", 9, 5, 1},     {"FourBitFiveWide", 5, 4, 4},    {"EightBitThreeWide", 3, 6, 8},
    {"TwentyFourBitFiveWide", 5, 3, 24}, {"ThirtyTwoBit", 4, 3, 32}, {"TopDownTwentyFourBit", 6, -4, 24},
};

class SmallBitmap : public ::testing::TestWithParam<Layout> {};

TEST_P(SmallBitmap, ReadsAsQtDoes)
{
    const QByteArray bytes = bmpFile(GetParam());
    const QImage ours = ReadBmp(bytes);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.size(), QSize(GetParam().width, std::abs(GetParam().height)));
    EXPECT_EQ(differingPixels(ours, loadWithQt(bytes, "bmp")), 0);
}

// Whether the mask of an icon made by icoFile hides pixel (x, y): the mask
// ends the file, bottom row first.
bool maskHides(const QByteArray& ico, const Layout& l, int x, int y)
{
    const int maskRow = rowBytes(l.width, 1);
    const qsizetype maskAt = ico.size() - qsizetype(maskRow) * l.height;
    return std::uint8_t(ico[maskAt + (l.height - 1 - y) * maskRow + x / 8]) & (0x80 >> x % 8);
}

// A 32-bit icon carries its own transparency; the others are transparent
// where the mask is set, as on Windows. Qt's reader leaves the mask of a
// 24-bit icon unused, so the hidden pixels are checked against the mask and
// the others against Qt.
TEST_P(SmallBitmap, ReadsAsAnIconWithItsMask)
{
    const Layout& l = GetParam();
    if (l.height < 0)
        GTEST_SKIP() << "icons are stored bottom-up only";
    const QByteArray bytes = icoFile(l);
    const QImage ours = ReadIcon(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage qts = loadWithQt(bytes, "ico").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(ours.size(), QSize(l.width, l.height));
    ASSERT_EQ(qts.size(), ours.size());
    int wrong = 0, hidden = 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const bool masked = l.bitsPerPixel != 32 && maskHides(bytes, l, x, y);
            hidden += masked;
            wrong += ours.pixel(x, y) != (masked ? 0u : qts.pixel(x, y));
        }
    EXPECT_EQ(wrong, 0);
    if (l.bitsPerPixel != 32) {
        EXPECT_GT(hidden, 0) << "the fixture should hide some pixels";
    }
}

TEST_P(SmallBitmap, EveryTruncationIsRefusedWithoutReadingPastTheEnd)
{
    std::vector<std::pair<QByteArray, QImage (*)(const QByteArray&)>> files = {{bmpFile(GetParam()), &ReadBmp}};
    if (GetParam().height > 0)  // icons are stored bottom-up only
        files.emplace_back(icoFile(GetParam()), &ReadIcon);
    for (const auto& [bytes, read] : files) {
        ASSERT_FALSE(read(bytes).isNull());
        for (qsizetype length = 0; length < bytes.size(); ++length)
            EXPECT_TRUE(read(bytes.left(length)).isNull()) << "cut to " << length << " of " << bytes.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SmallBitmap, ::testing::ValuesIn(kLayouts), RowName());

TEST(OwnReader, RefusesWhatItDoesNotRead)
{
    const Layout plain{"plain", 4, 4, 24};
    QByteArray notABitmap = bmpFile(plain);
    notABitmap[0] = 'X';
    QByteArray pngInIcon = icoFile(plain);
    pngInIcon.replace(22, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    const struct {
        const char* what;
        QImage image;
    } cases[] = {
        {"run-length compressed", ReadBmp(bmpFile({"rle", 4, 4, 8, 1}))},
        {"16 bits per pixel", ReadBmp(bmpFile({"16", 4, 4, 16}))},
        {"no width", ReadBmp(bmpFile({"empty", 0, 4, 24}))},
        {"no rows", ReadBmp(bmpFile({"flat", 4, 0, 24}))},
        {"wider than any picture", ReadBmp(bmpFile({"huge", 1 << 20, 1, 1}))},
        {"not a bitmap", ReadBmp(notABitmap)},
        {"a bitmap as an icon", ReadIcon(bmpFile(plain))},
        {"an icon holding a PNG", ReadIcon(pngInIcon)},
        {"a resource that does not exist", ReadDibResource(QStringLiteral(":/ui/none.bmp"))},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.image.isNull()) << c.what;
}

// Two pictures written out byte by byte, the colours they hold written by
// hand rather than taken from Qt's reader. Every header field is stored
// least significant byte first; read the other way round each would be
// another number (the width 3 would be 0x03000000), and each pixel's bytes
// come blue, green, red (and alpha) in memory order, whatever order the
// machine keeps its words in.
TEST(OwnReader, ReadsLittleEndianFieldsAndBlueGreenRedPixels)
{
    const QByteArray topDownBmp(
        "BM" "\x4E\0\0\0" "\0\0\0\0" "\x36\0\0\0"       // file size 78, pixels at 54
        "\x28\0\0\0" "\x03\0\0\0" "\xFE\xFF\xFF\xFF"    // header size 40, width 3, height -2: top-down
        "\x01\0" "\x18\0" "\0\0\0\0" "\x18\0\0\0"       // one plane, 24 bits, uncompressed, 24 bytes
        "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0"     // resolution, colours used and important
        "\x01\x02\x03" "\x10\x20\x30" "\xFF\x80\x00" "\0\0\0"  // top row and its padding
        "\x00\x00\xFF" "\x00\xFF\x00" "\xFF\x00\x00" "\0\0\0",
        78);
    const QByteArray alphaIcon(
        "\0\0" "\x01\0" "\x01\0"                        // an icon file holding one image
        "\x02\x01\0\0" "\x01\0" "\x20\0" "\x34\0\0\0" "\x16\0\0\0"  // 2 by 1, 32 bits, 52 bytes at 22
        "\x28\0\0\0" "\x02\0\0\0" "\x02\0\0\0"          // header size 40, width 2, rows 2: image and mask
        "\x01\0" "\x20\0" "\0\0\0\0" "\0\0\0\0"         // one plane, 32 bits, uncompressed
        "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0"
        "\x11\x22\x33\x80" "\x00\x00\xFF\xFF"           // blue, green, red, alpha
        "\0\0\0\0",                                     // the mask, unused at 32 bits
        74);
    const struct {
        const char* what;
        QImage image;
        std::vector<std::vector<QRgb>> rows;
    } cases[] = {
        {"24-bit top-down bitmap", ReadBmp(topDownBmp),
         {{qRgb(0x03, 0x02, 0x01), qRgb(0x30, 0x20, 0x10), qRgb(0x00, 0x80, 0xFF)},
          {qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0x00, 0x00, 0xFF)}}},
        {"32-bit icon", ReadIcon(alphaIcon), {{qRgba(0x33, 0x22, 0x11, 0x80), qRgba(0xFF, 0x00, 0x00, 0xFF)}}},
    };
    for (const auto& c : cases) {
        const QSize size(int(c.rows[0].size()), int(c.rows.size()));
        EXPECT_EQ(c.image.size(), size) << c.what;
        if (c.image.size() != size)
            continue;
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x)
                EXPECT_EQ(hex8(c.image.pixel(x, y)), hex8(c.rows[y][x])) << c.what << " at " << x << "," << y;
    }
}

// Qt's .ico reader is a plugin, found through the application object. What
// Qt prints is judged.
int main(int argc, char** argv)
{
    const QtMessageCheck messages;
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return QtMessageCheck::Judged(status);
}
