// The two pictures compiled into the program: the girl on the main window
// and the balloon icon. They are read back from the resources exactly as the
// program reads them, and their file headers are checked byte by byte.

#include "NamedRows.h"
#include "QtPrinters.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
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

QImage load(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << path.toStdString() << ": " << reader.errorString().toStdString();
    return image;
}

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

bool containsColour(const QImage& image, QRgb colour)
{
    colour &= RGB_MASK;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgbAt(image, x, y) == colour)
                return true;
    return false;
}

std::string hex(QRgb colour)
{
    return QString::asprintf("#%06X", colour & RGB_MASK).toStdString();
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

TEST(IconFile, LoadsAs32By32OpaqueWithAtMost16Colours)
{
    const QImage icon = load(kIcon);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    int seeThrough = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) != 255)
                ++seeThrough;
            colours.insert(rgbAt(icon, x, y));
        }
    EXPECT_EQ(seeThrough, 0) << "pixels not fully opaque";
    EXPECT_LE(colours.size(), 16);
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

struct ColourCase : NamedRow {
    QString resource;
    QRgb colour;
};

class ColourPresent : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourPresent, Somewhere)
{
    const ColourCase& c = GetParam();
    const QImage image = load(c.resource);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(containsColour(image, c.colour))
        << c.name << " " << hex(c.colour) << " not found in " << c.resource.toStdString();
}

const ColourCase kColours[] = {
    {"PictureHairYellow", kPicture, qRgb(255, 220, 0)},
    {"PictureBowsAndSkirtRed", kPicture, qRgb(220, 0, 0)},
    {"PictureFacePink", kPicture, qRgb(255, 180, 190)},
    {"PictureTopOrange", kPicture, qRgb(255, 140, 0)},
    {"IconBalloonRed", kIcon, qRgb(255, 0, 0)},
    {"IconBalloonGreen", kIcon, qRgb(0, 255, 0)},
    {"IconHighlightWhite", kIcon, qRgb(255, 255, 255)},
    {"IconOutlineBlack", kIcon, qRgb(0, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Artwork, ColourPresent, ::testing::ValuesIn(kColours),
                         RowName());

// The .ico reader is a plugin, found through the application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
