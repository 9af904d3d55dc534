#include "desktop/DibImage.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace {

constexpr qsizetype kFileHeaderSize = 14;   // "BM", size, reserved, offset of the pixels
constexpr qsizetype kIconEntryAt = 6;        // after the icon directory's type and count
constexpr quint32 kInfoHeaderSize = 40;      // BITMAPINFOHEADER; later versions only add
constexpr int kLargestSide = 1 << 14;        // far above any picture of the program

// Little-endian fields, each checked to lie inside the data.
class Fields {
public:
    explicit Fields(const QByteArray& bytes) : bytes_(bytes) {}

    bool Holds(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at + length <= bytes_.size(); }
    std::optional<quint32> U16(qint64 at) const { return Read<quint16>(at); }
    std::optional<quint32> U32(qint64 at) const { return Read<quint32>(at); }
    std::optional<qint32> I32(qint64 at) const { return Read<qint32>(at); }
    const uchar* At(qint64 at) const { return reinterpret_cast<const uchar*>(bytes_.constData()) + at; }

private:
    template <class T>
    std::optional<T> Read(qint64 at) const
    {
        if (!Holds(at, sizeof(T)))
            return std::nullopt;
        return qFromLittleEndian<T>(At(at));
    }

    const QByteArray& bytes_;
};

// The layout of one device-independent bitmap, as its header gives it.
struct DibLayout {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bitsPerPixel = 0;
    QList<QRgb> palette;
    qint64 rowBytes = 0;
    qint64 paletteEnd = 0;
};

qint64 RowBytes(int width, int bitsPerPixel)
{
    return (qint64(width) * bitsPerPixel + 31) / 32 * 4; // rows are padded to 32 bits
}

// Reads the header at `at`; an icon's header counts the mask's rows too.
std::optional<DibLayout> ReadLayout(const Fields& fields, qint64 at, bool icon)
{
    const auto headerSize = fields.U32(at);
    const auto width = fields.I32(at + 4);
    const auto height = fields.I32(at + 8);
    const auto bits = fields.U16(at + 14);
    const auto compression = fields.U32(at + 16);
    const auto colorsUsed = fields.U32(at + 32);
    if (!headerSize || *headerSize < kInfoHeaderSize || !width || !height || !bits || !compression ||
        !colorsUsed || *compression != 0)
        return std::nullopt;
    // A negative height stores the rows top-down; icons are always bottom-up.
    const qint64 rows = icon ? *height / 2 : qAbs(qint64(*height));
    if (*width <= 0 || *width > kLargestSide || rows <= 0 || rows > kLargestSide || (icon && *height < 0))
        return std::nullopt;
    DibLayout layout;
    layout.width = *width;
    layout.height = int(rows);
    layout.bottomUp = *height > 0;
    layout.bitsPerPixel = int(*bits);
    const int b = layout.bitsPerPixel;
    if (b != 1 && b != 4 && b != 8 && b != 24 && b != 32)
        return std::nullopt;
    layout.rowBytes = RowBytes(layout.width, b);
    const qint64 paletteAt = at + *headerSize;
    // Only pictures of up to 8 bits per pixel index a palette.
    const quint32 paletteSize = b > 8 ? 0 : 1u << b;
    const quint32 colors = *colorsUsed && paletteSize ? *colorsUsed : paletteSize;
    if (colors > paletteSize || !fields.Holds(paletteAt, qint64(colors) * 4))
        return std::nullopt;
    for (quint32 i = 0; i < colors; ++i) {
        const uchar* entry = fields.At(paletteAt + 4 * i); // blue, green, red, unused
        layout.palette.append(qRgb(entry[2], entry[1], entry[0]));
    }
    layout.paletteEnd = paletteAt + qint64(colors) * 4;
    return layout;
}

// Where a picture's transparency comes from: nowhere (a .bmp), an icon's mask,
// or a 32-bit icon's fourth byte.
enum class Transparency { None, Mask, AlphaByte };

// The palette colour of pixel `x` of a stored row of 1, 4 or 8 bits per pixel.
QRgb PaletteColor(const DibLayout& layout, const uchar* row, int x)
{
    const int b = layout.bitsPerPixel;
    const int perByte = 8 / b;
    const int shift = (perByte - 1 - x % perByte) * b; // the leftmost pixel is in the high bits
    const int index = (row[x / perByte] >> shift) & ((1 << b) - 1);
    return index < layout.palette.size() ? layout.palette[index] : qRgb(0, 0, 0);
}

// One stored row into `out`; the depth is looked at once a row, not once a pixel.
void DecodeRow(const DibLayout& layout, const uchar* row, QRgb* out, bool alpha)
{
    const int width = layout.width;
    switch (layout.bitsPerPixel) {
    case 24:
        for (int x = 0; x < width; ++x, row += 3)
            out[x] = qRgb(row[2], row[1], row[0]);
        return;
    case 32:
        for (int x = 0; x < width; ++x, row += 4)
            out[x] = qRgba(row[2], row[1], row[0], alpha ? row[3] : 255);
        return;
    default:
        for (int x = 0; x < width; ++x)
            out[x] = PaletteColor(layout, row, x);
    }
}

// Decodes the pixels at `pixelsAt`; an icon's mask follows them, and a set
// mask bit makes a pixel transparent.
QImage DecodePixels(const Fields& fields, const DibLayout& layout, qint64 pixelsAt, Transparency transparency)
{
    const qint64 pixelBytes = layout.rowBytes * layout.height;
    const qint64 maskRowBytes = RowBytes(layout.width, 1);
    const bool masked = transparency == Transparency::Mask;
    if (!fields.Holds(pixelsAt, pixelBytes) || (masked && !fields.Holds(pixelsAt + pixelBytes, maskRowBytes * layout.height)))
        return {};
    QImage image(layout.width, layout.height,
                 transparency == Transparency::None ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < layout.height; ++y) {
        const int stored = layout.bottomUp ? layout.height - 1 - y : y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        DecodeRow(layout, fields.At(pixelsAt + stored * layout.rowBytes), out,
                  transparency == Transparency::AlphaByte);
        if (!masked)
            continue;
        const uchar* mask = fields.At(pixelsAt + pixelBytes + stored * maskRowBytes);
        for (int x = 0; x < layout.width; ++x) {
            if (mask[x / 8] & (0x80 >> x % 8))
                out[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

} // namespace

QImage ReadBmp(const QByteArray& file)
{
    const Fields fields(file);
    const auto pixelsAt = fields.U32(10);
    if (!file.startsWith("BM") || !pixelsAt)
        return {};
    const auto layout = ReadLayout(fields, kFileHeaderSize, false);
    if (!layout)
        return {};
    return DecodePixels(fields, *layout, *pixelsAt, Transparency::None);
}

QImage ReadIcon(const QByteArray& file)
{
    const Fields directory(file);
    const auto reserved = directory.U16(0);
    const auto type = directory.U16(2);
    const auto count = directory.U16(4);
    const auto length = directory.U32(kIconEntryAt + 8);
    const auto offset = directory.U32(kIconEntryAt + 12);
    if (!reserved || *reserved != 0 || !type || *type != 1 || !count || *count == 0 || !length || !offset ||
        !directory.Holds(*offset, *length))
        return {};
    const QByteArray entry = file.mid(*offset, *length);
    const Fields fields(entry);
    const auto layout = ReadLayout(fields, 0, true);
    if (!layout)
        return {};
    // A 32-bit icon carries its own transparency; the others take it from the mask.
    const Transparency transparency = layout->bitsPerPixel == 32 ? Transparency::AlphaByte : Transparency::Mask;
    return DecodePixels(fields, *layout, layout->paletteEnd, transparency);
}

QImage ReadDibResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("BM") ? ReadBmp(bytes) : ReadIcon(bytes);
}
