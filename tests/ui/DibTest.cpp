#include "ui/Dib.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "core/services/ScriptedPrompt.h"
#include "tests/support/QtPrinters.h"
#include "ui/DIBmpWnd.h"
#include "ui/PaletteManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QRgb MAGENTA = 0xFFFF00FF;

QString Fixture(const char *name)
{
    return QStringLiteral(QUILL_FIXTURES_DIR "/ui/") + QString::fromLatin1(name);
}

// Loads a fixture; the messages it caused are left in prompt.
bool LoadFixture(CDib &dib, const char *name, CScopedScriptedPrompt &prompt)
{
    QFile file(Fixture(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name;
        return false;
    }
    prompt->ClearShown();
    return dib.Load(file);
}

// A file in memory that notes where each read starts and how much it asks for.
class CReadRecordingBuffer final : public QBuffer
{
public:
    QList<std::pair<qint64, qint64>> reads;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        reads.append({pos(), maxSize});
        return QBuffer::readData(data, maxSize);
    }
};

} // namespace

TEST(Dib, RowSizesFollowTheBitCount)
{
    CScopedScriptedPrompt prompt;
    const struct
    {
        const char *file;
        int width, height, bitCount, rowSize;
    } cases[] = {
        {"4bit-width9.bmp", 9, 2, 4, 8},
        {"24bit-width5.bmp", 5, 2, 24, 16},
        {"1bit-colour-palette.bmp", 8, 1, 1, 4},
        {"8bit-magenta.bmp", 4, 1, 8, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        CDib dib;
        ASSERT_TRUE(LoadFixture(dib, c.file, prompt));
        EXPECT_EQ(dib.GetWidth(), c.width);
        EXPECT_EQ(dib.GetHeight(), c.height);
        EXPECT_EQ(dib.GetBitCount(), c.bitCount);
        EXPECT_EQ(dib.GetRowSize(), c.rowSize);
        EXPECT_EQ(dib.GetBufferSize(), (c.height + 1) * c.rowSize);
        EXPECT_TRUE(prompt->GetShown().isEmpty());
    }
}

TEST(Dib, PixelsComeOutRightSideUp)
{
    CScopedScriptedPrompt prompt;
    CDib dib;
    ASSERT_TRUE(LoadFixture(dib, "4bit-width9.bmp", prompt));
    QImage image = dib.ToImage();
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(image.pixel(x, 1), qRgb(x * 16, x * 16, x * 16)) << x; // the bottom row counts up
        EXPECT_EQ(image.pixel(x, 0), qRgb(240, 240, 240)) << x;
    }
    for (const char *file : {"24bit-width5.bmp", "24bit-top-down.bmp"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(LoadFixture(dib, file, prompt));
        image = dib.ToImage();
        EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    }
}

TEST(Dib, OneBitPicturesAreBlackAndWhite)
{
    CScopedScriptedPrompt prompt;
    CDib dib;
    ASSERT_TRUE(LoadFixture(dib, "1bit-colour-palette.bmp", prompt));
    const QImage image = dib.ToImage();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.pixel(x, 0), x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x;
}

TEST(Dib, CoreHeaderReadsThreeBytePaletteEntries)
{
    CScopedScriptedPrompt prompt;
    CDib dib;
    ASSERT_TRUE(LoadFixture(dib, "core-header-4bit.bmp", prompt));
    EXPECT_EQ(dib.GetPalette()[1], qRgb(255, 0, 0));
    EXPECT_EQ(dib.GetPalette()[2], qRgb(0, 255, 0));
    EXPECT_EQ(dib.GetPalette()[3], qRgb(9, 9, 9));
    const QImage image = dib.ToImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(Dib, MagentaIsReplacedInPalettePicturesOnly)
{
    CScopedScriptedPrompt prompt;
    const QRgb grey = qRgb(0xEC, 0xE9, 0xD8);
    CDib dib;
    ASSERT_TRUE(LoadFixture(dib, "8bit-magenta.bmp", prompt));
    dib.ReplaceColor(MAGENTA, grey);
    QImage image = dib.ToImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), grey);
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(3, 0), grey);

    ASSERT_TRUE(LoadFixture(dib, "24bit-magenta.bmp", prompt));
    dib.ReplaceColor(MAGENTA, grey);
    image = dib.ToImage();
    EXPECT_EQ(image.pixel(0, 0), MAGENTA);
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(Dib, DamagedFilesLoadNothing)
{
    CScopedScriptedPrompt prompt;
    const QString readError = u"Error reading bitmap file"_s;
    const struct
    {
        const char *file;
        bool reported; // the user hears of it; a header that cannot be read fails quietly
    } cases[] = {
        {"damaged-truncated-pixels.bmp", true},
        {"damaged-huge-height.bmp", true},
        {"damaged-huge-width.bmp", true},
        {"damaged-offset-past-end.bmp", true},
        {"damaged-offset-inside-palette.bmp", true},
        {"damaged-palette-count.bmp", true},
        {"damaged-compressed.bmp", true},
        {"damaged-signature.bmp", true},
        {"damaged-short-header.bmp", false},
        {"unsupported-16bit.bmp", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        CDib dib;
        ASSERT_TRUE(LoadFixture(dib, "8bit-magenta.bmp", prompt));
        EXPECT_FALSE(LoadFixture(dib, c.file, prompt));
        EXPECT_FALSE(dib.HasPixels());
        EXPECT_EQ(dib.GetWidth(), 0);
        ASSERT_EQ(prompt->GetShown().size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(prompt->GetShown().first().text, readError);
        }
    }
}

// Rows that the file cannot hold are refused from the header: no buffer is made for them (one row of a
// gigabyte asks for two) and nothing is read where the pixels would be.
TEST(Dib, RowsThatDoNotFitTheFileAreRefusedBeforeReadingThem)
{
    CScopedScriptedPrompt prompt;
    for (const char *name : {"damaged-row-past-end.bmp", "damaged-truncated-pixels.bmp"}) {
        SCOPED_TRACE(name);
        QFile source(Fixture(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        CReadRecordingBuffer file;
        file.setData(source.readAll());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const auto *bytes = reinterpret_cast<const uchar *>(file.data().constData());
        const qint64 pixelOffset = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | qint64(bytes[13]) << 24;

        prompt->ClearShown();
        CDib dib;
        EXPECT_FALSE(dib.Load(file));
        EXPECT_FALSE(dib.HasPixels());
        ASSERT_EQ(prompt->GetShown().size(), 1);
        EXPECT_EQ(prompt->GetShown().first().text, u"Error reading bitmap file"_s);
        for (const auto &[start, size] : file.reads)
            EXPECT_LE(start + size, pixelOffset) << "read of " << size << " bytes at " << start;
    }
}

TEST(Dib, MissingResourceThrows)
{
    CDib dib;
    EXPECT_THROW(dib.LoadResource(59999), CResourceException);
}

TEST(Dib, FitKeepsProportionsAndAligns)
{
    const QRect target(10, 20, 100, 50);
    const struct
    {
        const char *label;
        QSize source;
        int hAlign, vAlign;
        QRect expected;
    } cases[] = {
        {"wide_fills_width", {200, 50}, 0, 0, {10, 32, 100, 25}},
        {"tall_fills_height", {10, 10}, 0, 0, {35, 20, 50, 50}},
        {"left", {10, 10}, DIB_ALIGN_LEFT, 0, {10, 20, 50, 50}},
        {"right", {10, 10}, DIB_ALIGN_RIGHT, 0, {60, 20, 50, 50}},
        {"top", {200, 50}, 0, DIB_ALIGN_TOP, {10, 20, 100, 25}},
        {"bottom", {200, 50}, 0, DIB_ALIGN_BOTTOM, {10, 45, 100, 25}},
        {"same_shape_fills", {100, 50}, 0, 0, {10, 20, 100, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FitPictureRect(c.source, target, c.hAlign, c.vAlign), c.expected);
    }
}

TEST(DIBmpWnd, CentresThePictureOnItsBackground)
{
    CScopedScriptedPrompt prompt;
    QWidget parent;
    auto *window = new CDIBmpWnd(0, &parent);
    window->setGeometry(0, 0, 20, 10);
    EXPECT_EQ(window->grab().toImage().pixel(10, 5), qRgb(192, 192, 192)); // no picture: light grey

    QFile file(Fixture("24bit-width5.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(window->GetDib().Load(file));
    window->SetBackgroundColor(Qt::green);
    QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(7, 4), qRgb(0, 0, 255)); // picture at (7, 4) to (11, 5)
    EXPECT_EQ(image.pixel(11, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(12, 5), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(7, 6), qRgb(0, 255, 0));

    window->SizeToBitmap(true);
    EXPECT_EQ(window->geometry(), QRect(8, 4, 5, 2));
    window->SizeToBitmap(false);
    EXPECT_EQ(window->geometry(), QRect(8, 4, 5, 2));
}

TEST(PaletteManager, PicturesOfOneDialogShareOneEntry)
{
    CScopedScriptedPrompt prompt;
    QWidget dialog;
    auto *first = new CDIBmpWnd(0, &dialog);
    auto *second = new CDIBmpWnd(0, &dialog);
    for (auto [window, name] : {std::pair{first, "4bit-width9.bmp"}, std::pair{second, "1bit-colour-palette.bmp"}}) {
        QFile file(Fixture(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(window->GetDib().Load(file));
        window->SizeToBitmap(false);
    }
    const int entries = GetPaletteManager().GetEntryCount();
    first->grab();
    second->grab();
    EXPECT_EQ(GetPaletteManager().GetEntryCount(), entries + 1);

    CPaletteEntry *entry = nullptr;
    GetPaletteManager().SetPalette(second, second->GetDib().CreateLogPalette(), &entry);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->window, &dialog);
    // A later registration replaces the palette of the entry.
    EXPECT_EQ(GetPaletteManager().GetEntryPalette(*entry), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    GetPaletteManager().Realize(true); // a true-colour screen: nothing to realise
    EXPECT_EQ(GetPaletteManager().GetEntryCount(), entries + 1);
}
