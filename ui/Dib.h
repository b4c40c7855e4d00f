#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

#include <array>

struct CPaletteEntry;
class QIODevice;
class QPainter;

// Alignments of CDib::Draw; other values keep the picture centred.
constexpr int DIB_ALIGN_LEFT = 1;
constexpr int DIB_ALIGN_RIGHT = 2;
constexpr int DIB_ALIGN_TOP = 3;
constexpr int DIB_ALIGN_BOTTOM = 4;

// The rectangle a picture of size source takes in target: scaled to fill the rectangle in one direction
// keeping its proportions, centred, then moved to the edge the alignments name.
QRect FitPictureRect(QSize source, const QRect &target, int hAlign, int vAlign);

// A Windows bitmap file (1, 4, 8 or 24 bits per pixel, uncompressed, with the information or the core
// header) held with its palette, and drawn scaled into a rectangle.
class CDib
{
public:
    CDib();

    // Reads a bitmap file. A header that cannot be read or an unsupported bit count loads nothing
    // silently; a damaged file is reported to the user. Every size, offset and count is checked against
    // the file before the pixels are allocated.
    bool Load(QIODevice &file);
    // The bitmap in the FILE resource id; throws CResourceException when there is none.
    bool LoadResource(unsigned id);
    // Loads, then turns every palette entry equal to from into to (4- and 8-bit pictures only).
    bool LoadResourceReplaceColor(unsigned id, QRgb from, QRgb to);
    void ReplaceColor(QRgb from, QRgb to);

    // With target: the picture fitted by FitPictureRect (the source size is target's with stretch, the
    // picture's without). Without: at (0, 0) at its own size. Without a picture, target is painted light
    // grey (nothing on a printer).
    void Draw(QPainter &painter, const QRect *target, bool stretch, int hAlign, int vAlign) const;

    bool HasPixels() const { return !m_pixels.isEmpty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitCount() const { return m_bitCount; }
    int GetRowSize() const { return m_rowSize; }
    int GetBufferSize() const { return m_bufferSize; }
    const std::array<QRgb, 256> &GetPalette() const { return m_palette; }
    // The palette drawing registers with the palette manager: 2 to the power of the bit count entries,
    // at most 256; empty without pixels.
    QList<QRgb> CreateLogPalette() const;
    // The picture in true colour; a null image without pixels.
    QImage ToImage() const;

private:
    enum class ReadResult
    {
        Loaded,
        Silent, // the header could not be read or names an unsupported format
        Damaged, // the file lies about its sizes or ends early
        NoMemory
    };
    ReadResult Read(QIODevice &file);
    void Clear();

    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    qint64 m_fileSize = 0;
    std::array<QRgb, 256> m_palette{};
    int m_rowSize = 0;
    int m_bufferSize = 0;
    // Rows bottom first, as bottom-up files store them; a top-down file is turned over while read.
    QByteArray m_pixels;
    // Registered on the first draw.
    mutable CPaletteEntry *m_paletteEntry = nullptr;
};
