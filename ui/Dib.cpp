/*
 * Reads uncompressed BMP data of 1, 4, 8 or 24 bits per pixel, keeps it as raw rows plus a
 * palette, and draws it through a QImage. Load wraps Read, which validates the headers, then fills
 * the palette and the pixels; Load turns its result into a message and clears the object on
 * failure. Rows are held bottom row first whatever the file's order, and ToImage relies on that.
 * Pixels of up to 8 bits are palette indices, so changing a palette entry recolours the picture at
 * the next drawing.
 */
#include "ui/Dib.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <new>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/ResourceMemFile.h"
#include "ui/PaletteManager.h"

namespace {

constexpr unsigned IDS_DIB_NO_MEMORY = 60601;
constexpr unsigned IDS_DIB_READ_ERROR = 60602;

constexpr int FILE_HEADER_SIZE = 14;
constexpr int CORE_HEADER_SIZE = 12;
constexpr int INFO_HEADER_SIZE = 40;
constexpr QRgb LIGHT_GREY = 0xFFC0C0C0;

quint16 U16(const char *bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes + offset);
}

quint32 U32(const char *bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes + offset);
}

qint32 S32(const char *bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes + offset);
}

// Bytes per stored row: whole pixels rounded up to a multiple of 4.
qint64 RowSize(qint64 width, int bitCount)
{
    // Width 10 at 1 bit needs 2 bytes and takes 4; width 9 at 4 bits gives 16 / 2 = 8; width 5 at
    // 24 bits needs 15 and takes 16. Another depth would give 0, so Read rejects those before it
    // divides by the result.
    qint64 bytes = 0;
    switch (bitCount) {
    case 1:
        bytes = (width + 7) / 8;
        break;
    case 4:
        bytes = ((width + 7) / 2) & ~qint64(3);
        break;
    case 8:
        bytes = width;
        break;
    case 24:
        bytes = width * 3;
        break;
    }
    return (bytes + 3) & ~qint64(3);
}

// The wait cursor while the pixels are read.
class CWaitCursor
{
public:
    // Tied to scope, so the cursor is restored on each return path.
    CWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the override cursor a second time.
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace

QRect FitPictureRect(QSize source, const QRect &target, int hAlign, int vAlign)
{
    const qint64 sw = source.width(), sh = source.height();
    const qint64 rw = target.width(), rh = target.height();
    qint64 w = rw, h = rh;
    if (sw > 0 && sh > 0) {
        // Compares proportions by cross-multiplying, in 64 bits so that the products fit. A
        // 200x100 source in a 100x100 target gives 10000 < 20000, so the full width is used and
        // the height is 100 * 100 / 200 = 50. An empty source takes the whole target.
        if (sh * rw < sw * rh)
            h = sh * rw / sw;
        else
            w = sw * rh / sh;
    }
    // Centred unless an alignment below replaces it; in the example top moves down by 25.
    qint64 left = target.left() + (rw - w) / 2;
    qint64 top = target.top() + (rh - h) / 2;
    if (hAlign == DIB_ALIGN_LEFT)
        left = target.left();
    else if (hAlign == DIB_ALIGN_RIGHT)
        left = target.left() + rw - w;
    if (vAlign == DIB_ALIGN_TOP)
        top = target.top();
    else if (vAlign == DIB_ALIGN_BOTTOM)
        top = target.top() + rh - h;
    return QRect(int(left), int(top), int(w), int(h));
}

CDib::CDib()
{
    Clear();
}

void CDib::Clear()
{
    m_pixels.clear();
    m_width = m_height = m_bitCount = m_rowSize = m_bufferSize = 0;
    m_palette.fill(qRgb(0, 0, 0));
    // Read takes no colour table from a 1-bit file, so these two entries, black and white, are its
    // colours.
    m_palette[1] = qRgb(255, 255, 255);
}

bool CDib::Load(QIODevice &file)
{
    ReadResult result;
    {
        // The inner block ends before any message box opens, so the wait cursor is gone by then.
        CWaitCursor wait;
        result = Read(file);
    }
    switch (result) {
    case ReadResult::Loaded:
        return true;
    case ReadResult::Silent:
        break;
    case ReadResult::Damaged:
        GetPromptService().MessageBox(
            LoadResString(IDS_DIB_READ_ERROR), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        break;
    case ReadResult::NoMemory:
        GetPromptService().MessageBox(
            LoadResString(IDS_DIB_NO_MEMORY), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        break;
    }
    // Read may have filled the palette or some rows before failing.
    Clear();
    return false;
}

CDib::ReadResult CDib::Read(QIODevice &file)
{
    Clear();
    m_fileSize = file.size();
    char header[FILE_HEADER_SIZE + INFO_HEADER_SIZE];
    // Data shorter than the 54 bytes of both headers fails without a message, even if it has a
    // core header.
    if (!file.seek(0) || file.read(header, sizeof header) != qint64(sizeof header))
        return ReadResult::Silent;

    const quint32 headerSize = U32(header, 14);
    // The 12-byte header has 16-bit unsigned sizes and 3-byte palette entries; the longer ones
    // have signed 32-bit sizes and 4-byte entries.
    const bool core = headerSize == CORE_HEADER_SIZE;
    qint64 width, height;
    bool topDown = false;
    int bitCount;
    quint32 compression = 0, colorsUsed = 0;
    if (core) {
        width = U16(header, 18);
        height = U16(header, 20);
        bitCount = U16(header, 24);
    } else {
        width = S32(header, 18);
        height = S32(header, 22);
        bitCount = U16(header, 28);
        compression = U32(header, 30);
        colorsUsed = U32(header, 46);
        // A negative height marks rows stored from the top down.
        topDown = height < 0;
        // Done in 64 bits, where the lowest 32-bit value also has a positive counterpart.
        height = qAbs(height);
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return ReadResult::Silent;

    // Everything the file says about itself is checked before anything is allocated.
    if (header[0] != 'B' || header[1] != 'M')
        return ReadResult::Damaged;
    if (!core && (headerSize < INFO_HEADER_SIZE || FILE_HEADER_SIZE + qint64(headerSize) > m_fileSize))
        return ReadResult::Damaged;
    if (compression != 0 || width <= 0 || height <= 0)
        return ReadResult::Damaged;
    const qint64 paletteStart = FILE_HEADER_SIZE + qint64(headerSize);
    const int entrySize = core ? 3 : 4;
    qint64 paletteCount = 0;
    if (bitCount == 4 || bitCount == 8) {
        const qint64 full = qint64(1) << bitCount;
        // At most 16 or 256 colours, which keeps the writes to m_palette in range. A count of 0
        // means the full table.
        if (colorsUsed > full)
            return ReadResult::Damaged;
        paletteCount = colorsUsed != 0 ? colorsUsed : full;
    }
    const qint64 pixelOffset = U32(header, 10);
    const qint64 rowSize = RowSize(width, bitCount);
    // The order matters: the offset is known to lie within the file before it is subtracted.
    // Dividing the remaining bytes by the row size avoids multiplying two sizes taken from the
    // file.
    if (pixelOffset < paletteStart + paletteCount * entrySize || pixelOffset > m_fileSize
        || height > (m_fileSize - pixelOffset) / rowSize)
        return ReadResult::Damaged;
    // One zeroed row more than the picture needs: 5x2 at 24 bits has rows of 16 bytes and a buffer
    // of 48. The total must fit the int member that stores it.
    const qint64 bufferSize = (height + 1) * rowSize;
    if (bufferSize > std::numeric_limits<int>::max())
        return ReadResult::Damaged;

    if (paletteCount > 0) {
        const QByteArray table = (file.seek(paletteStart) ? file.read(paletteCount * entrySize) : QByteArray());
        if (table.size() != paletteCount * entrySize)
            return ReadResult::Damaged;
        for (qint64 i = 0; i < paletteCount; ++i) {
            const auto *entry = reinterpret_cast<const uchar *>(table.constData() + i * entrySize);
            // The file stores blue, green, red.
            m_palette[size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
        }
    } else if (bitCount == 24) {
        // A 24-bit picture does not look its pixels up here; the grey ramp is what
        // CreateLogPalette returns for it.
        for (int i = 0; i < 256; ++i)
            m_palette[size_t(i)] = qRgb(i, i, i);
    }

    try {
        m_pixels = QByteArray(bufferSize, '\0');
    } catch (const std::bad_alloc &) {
        return ReadResult::NoMemory;
    }
    if (!file.seek(pixelOffset))
        return ReadResult::Damaged;
    for (qint64 row = 0; row < height; ++row) {
        // For a top-down file of height 3, rows 0, 1, 2 go to 2, 1, 0.
        const qint64 target = topDown ? height - 1 - row : row;
        if (file.read(m_pixels.data() + target * rowSize, rowSize) != rowSize)
            return ReadResult::Damaged;
    }
    // Set after the last row has arrived, so a partial read leaves the sizes at 0.
    m_width = int(width);
    m_height = int(height);
    m_bitCount = bitCount;
    m_rowSize = int(rowSize);
    m_bufferSize = int(bufferSize);
    return ReadResult::Loaded;
}

bool CDib::LoadResource(unsigned id)
{
    CResourceMemFile file(id);
    return Load(file);
}

bool CDib::LoadResourceReplaceColor(unsigned id, QRgb from, QRgb to)
{
    if (!LoadResource(id))
        return false;
    ReplaceColor(from, to);
    return true;
}

void CDib::ReplaceColor(QRgb from, QRgb to)
{
    // The other depths are left unchanged, including the two colours of a 1-bit picture.
    if (m_bitCount != 4 && m_bitCount != 8)
        return;
    for (QRgb &entry : m_palette)
        if (qRgb(qRed(entry), qGreen(entry), qBlue(entry)) == qRgb(qRed(from), qGreen(from), qBlue(from)))
            entry = qRgb(qRed(to), qGreen(to), qBlue(to));
}

QList<QRgb> CDib::CreateLogPalette() const
{
    if (!HasPixels())
        return {};
    // 1 bit gives 2 entries, 4 bits 16, and both 8 and 24 bits 256.
    const int count = std::min(1 << std::min(m_bitCount, 8), 256);
    return QList<QRgb>(m_palette.begin(), m_palette.begin() + count);
}

QImage CDib::ToImage() const
{
    if (!HasPixels())
        return {};
    QImage image(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        // The top line of the image is the last stored row.
        const auto *row = reinterpret_cast<const uchar *>(m_pixels.constData()) + qint64(m_height - 1 - y) * m_rowSize;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            switch (m_bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                out[x] = m_palette[(row[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // An even x is the high half of the byte, an odd x the low half.
                out[x] = m_palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                break;
            case 8:
                out[x] = m_palette[row[x]];
                break;
            default:
                out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                break;
            }
        }
    }
    return image;
}

void CDib::Draw(QPainter &painter, const QRect *target, bool stretch, int hAlign, int vAlign) const
{
    if (!HasPixels()) {
        const bool printer = painter.device() && painter.device()->devType() == QInternal::Printer;
        if (!printer && target)
            painter.fillRect(*target, QColor::fromRgb(LIGHT_GREY));
        return;
    }
    if (!m_paletteEntry) {
        // Null when painting on something other than a widget, such as a printer or an image; the
        // active window then takes its place.
        QWidget *window = dynamic_cast<QWidget *>(painter.device());
        GetPaletteManager().SetPalette(
            window ? window : QApplication::activeWindow(), CreateLogPalette(), &m_paletteEntry);
    }
    const QImage image = ToImage();
    // With stretch, the target's own size is passed as the source, so the fit covers the whole
    // target and ignores the picture's proportions. Without it, the picture is scaled up or down
    // to fit with its proportions kept.
    if (target)
        painter.drawImage(FitPictureRect(stretch ? target->size() : image.size(), *target, hAlign, vAlign), image);
    else
        painter.drawImage(QPoint(0, 0), image);
}
