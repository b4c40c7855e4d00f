#pragma once

// Chinese, Japanese and Korean texts for the tests of a PDF's text layer, and what the machine needs
// for them to show anything: a font that draws their letters, and pdftotext to read them back.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <optional>

// Each holds Han letters whose glyph a radical shares in the common CJK fonts (风 U+2EDB, 工 U+2F2F,
// 刀 U+2F11, 门 U+2ED4, 方 U+2F45, 用 U+2F64, 日 U+2F47, 一 U+2F00, 人 U+2F08).
inline QStringList CjkTexts()
{
    using namespace Qt::Literals::StringLiterals;
    return {
        u"风险评估：工人用刀开门的方法"_s,
        u"日本の工場で一人の作業者が刀を使う"_s,
        u"위험성 평가: 工場 작업자 一人"_s,
    };
}

// Japanese letters beyond the first 65,536 code points: names (𠮷野家) and fish (𩸽).
inline QString SupplementaryCjkText()
{
    using namespace Qt::Literals::StringLiterals;
    return u"𠮷野家の𩸽"_s;
}

// Whether the fonts that draw text in font have a glyph for each of its letters.
inline bool DrawsEveryLetter(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (run.glyphIndexes().contains(0))
            return false;
    }
    return true;
}

// The letters of text whose glyph a lower code point shares in the font that draws them in font:
// a PDF writer that names each glyph by its lowest code point names these wrong.
inline QString LettersNamedByAnother(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    QString named;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const auto glyph = [&raw](char16_t code) {
            const QChar letter(code);
            quint32 index = 0;
            int count = 1;
            return raw.glyphIndexesForChars(&letter, 1, &index, &count) ? index : 0;
        };
        QHash<quint32, char16_t> lowest;
        for (char32_t code = 0x21; code < 0x10000; ++code) {
            if (code >= 0xD800 && code < 0xE000)
                continue;
            if (const quint32 index = glyph(char16_t(code)); index && !lowest.contains(index))
                lowest.insert(index, char16_t(code));
        }
        for (QChar letter : text) {
            const quint32 index = glyph(letter.unicode());
            if (index && lowest.value(index) != letter.unicode() && !named.contains(letter))
                named += letter;
        }
    }
    return named;
}

// What pdftotext reads from the PDF at path, every run of white space made one space; nothing when
// pdftotext is not installed.
inline std::optional<QString> PdfTextOf(const QString &path)
{
    using namespace Qt::Literals::StringLiterals;
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        return std::nullopt;
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return u"pdftotext failed: "_s + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}
