#include "platform/reportengine/PdfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

#include "platform/reportengine/PdfTextMaps.h"
#include "platform/reportengine/TextRuns.h"
#include "tests/support/CjkPdfText.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QFont Font()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(10);
    return font;
}

// The lines drawn one under another as a report draws its cells, written out as a PDF.
QByteArray Drawn(const QStringList &lines)
{
    CPdfWriter writer;
    writer.setResolution(72);
    QPainter painter(&writer);
    CTextRuns runs;
    for (qsizetype i = 0; i < lines.size(); ++i)
        runs.Draw(painter, Font(), QRectF(36, 36 + 24 * double(i), 500, 24), false, lines[i]);
    painter.end();
    return writer.Bytes();
}

// The same drawn straight on Qt's writer, as the file was before its maps were mended.
QByteArray DrawnByQt(const QStringList &lines)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(Font());
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(QPointF(36, 48 + 24 * double(i)), lines[i]);
    }
    return buffer.data();
}

// Every object lies where the cross-reference table says, the table where the file says, and poppler
// reads the file without a complaint.
void ExpectWellFormed(const QByteArray &pdf, const QString &path)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    ASSERT_GE(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 9).trimmed().split('\n').front().toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 ")) << xref;
    const QList<QByteArray> head = pdf.mid(xref, 40).split('\n');
    const int count = head[1].split(' ').value(1).toInt();
    ASSERT_GT(count, 1);
    qsizetype entry = xref + head[0].size() + head[1].size() + 2;
    for (int i = 0; i < count; ++i, entry += 20) {
        const QByteArray line = pdf.mid(entry, 20);
        if (line.at(17) == 'n') {
            EXPECT_TRUE(pdf.mid(line.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj")) << i;
        }
    }
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
        return;
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {path});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    EXPECT_EQ(pdfinfo.exitCode(), 0);
    EXPECT_EQ(pdfinfo.readAllStandardError(), QByteArray());
}

} // namespace

// A PDF reader reads back the letters drawn, where the font draws a Han letter with the glyph of a
// radical (风 and U+2EDB), a letter beyond the first 65,536 code points (𠮷) or a ligature ("fi"):
// Chinese, Japanese, Korean and Latin lines, in a file that stays whole.
TEST(PdfWriter, TextLayerGivesBackTheLettersDrawn)
{
    QStringList lines = CjkTexts() << u"Crushing hazard: fixed guard, two-hand control"_s;
    if (DrawsEveryLetter(SupplementaryCjkText(), Font()))
        lines << SupplementaryCjkText();
    else
        std::cout << "No font here draws " << SupplementaryCjkText().toStdString() << ": left out\n";
    QString named;
    for (const QString &line : lines)
        named += LettersNamedByAnother(line, Font());
    if (named.isEmpty())
        GTEST_SKIP() << "no font here draws a Han letter with a glyph a radical shares (fonts-noto-cjk does)";
    QTemporaryDir folder;
    const QString path = folder.filePath(u"drawn.pdf"_s);
    const QByteArray pdf = Drawn(lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const std::optional<QString> text = PdfTextOf(path);
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_EQ(*text, lines.join(u' ')) << "letters a radical's glyph draws: " << named.toStdString();
    ExpectWellFormed(pdf, path);
}

// Each script a Windows code page holds reads back as typed, in the fonts a system of its language gives
// for text and for fixed-pitch text (Loma and Tlwg Typo for Thai, Noto Sans Mono CJK KR for Korean):
// Thai marks and SARA AM, Vietnamese combining tone marks, joined Arabic letters, and the punctuation a
// CJK font substitutes, wrapped as a cell wraps it on one page and on one line on the next.
TEST(PdfWriter, EveryScriptReadsBackInItsLanguagesFonts)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()
        || QStandardPaths::findExecutable(u"fc-match"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) or fc-match (fontconfig) is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(u"drawn.pdf"_s);
    // Read as pdftotext reads it: lines as they lie on the page.
    const auto readBack = [&path](const std::function<void(QPainter &)> &draw) {
        CPdfWriter writer;
        writer.setResolution(72);
        QPainter painter(&writer);
        draw(painter);
        painter.end();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(writer.Bytes());
        file.close();
        return PdfTextOf(path, true).value_or(QString());
    };
    QStringList leftOut;
    for (const char *generic : {"sans-serif", "monospace"}) {
        for (const SScriptText &script : ScriptTexts()) {
            SCOPED_TRACE(std::string(script.locale) + ' ' + generic);
            QFont font(LanguageFamily(script.locale, generic));
            font.setPointSize(10);
            if (!DrawsEveryLetter(script.text, font)) {
                leftOut << QString::fromLatin1(script.locale);
                continue;
            }
            const QString line = readBack([&](QPainter &painter) {
                DrawAlignedText(painter, font, QRectF(36, 36, 500, 24), Qt::AlignLeft | Qt::AlignVCenter, script.text);
            });
            EXPECT_TRUE(ReadsBack(line, script.text)) << line.toStdString();
            // Wrapped into lines as a cell wraps it, between words or (Thai) inside a run of letters.
            const QString wrapped = readBack([&](QPainter &painter) {
                CTextRuns().Draw(painter, font, QRectF(36, 36, 150, 300), true, script.text);
            });
            if (IsRightToLeft(script.text))
                EXPECT_TRUE(ReadsBack(wrapped, script.text)) << wrapped.toStdString();
            else
                EXPECT_EQ(QString(wrapped).remove(u' '), QString(script.text).remove(u' ')) << wrapped.toStdString();
        }
    }
    if (!leftOut.isEmpty())
        GTEST_SKIP() << "no font here draws the lines of " << leftOut.join(u", "_s).toStdString()
                     << " (scripts/install-deps.sh installs them)";
}

// The maps are rewritten only where a glyph's text changes; a file laid out otherwise than Qt's
// writer lays it out is left as it is.
TEST(PdfTextMaps, RewriteOnlyWhatChangesAndLeaveAFileTheyCannotRead)
{
    const QByteArray written = DrawnByQt(CjkTexts());
    const auto same = [](const QByteArray &, PdfTextMap &) {};
    QByteArray pdf = written;
    EXPECT_TRUE(RetextPdfFonts(pdf, same));
    EXPECT_EQ(pdf, written);

    const qsizetype xref = written.lastIndexOf("\nxref\n") + 1;
    const struct
    {
        const char *name;
        QByteArray bytes;
    } unreadable[] = {
        {"empty", QByteArray()},
        {"cut before its table", written.left(xref)},
        {"cut inside its table", written.left(xref + 60) + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n"},
        {"table elsewhere", written.left(written.lastIndexOf("startxref")) + "startxref\n9\n%%EOF\n"},
        {"updated after writing", QByteArray(written).replace("trailer\n<<", "trailer\n<< /Prev 9")},
    };
    const auto anyOther = [](const QByteArray &, PdfTextMap &map) {
        for (auto &entry : map)
            entry.second = u"x"_s;
    };
    for (const auto &each : unreadable) {
        SCOPED_TRACE(each.name);
        QByteArray bytes = each.bytes;
        EXPECT_FALSE(RetextPdfFonts(bytes, anyOther));
        EXPECT_EQ(bytes, each.bytes);
    }
}

// Where the writer drew glyphs it was not told of, the order of a font's glyphs is not known, nor which
// of the page's text the lines noted are: a glyph named by nothing stays so, and no line's text is put on
// glyphs another text drew, rather than giving another letter.
TEST(PdfWriter, AGlyphOrderItCannotTrustNamesNothing)
{
    const QString noted = u"野家の𠮷𩸽"_s;
    if (!DrawsEveryLetter(noted, Font()))
        GTEST_SKIP() << "no font here draws " << noted.toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(u"drawn.pdf"_s);
    {
        CPdfWriter writer;
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(Font());
        painter.drawText(QPointF(36, 48), u"一"_s);
        CTextRuns runs;
        runs.Draw(painter, Font(), QRectF(36, 72, 500, 24), false, noted);
        painter.end();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writer.Bytes());
    }
    const std::optional<QString> text = PdfTextOf(path);
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(text->endsWith(u" 野家の"_s) || text->endsWith(u" "_s + noted)) << text->toStdString();
}
