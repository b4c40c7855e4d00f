#pragma once

// Texts in the scripts of the Windows code pages (Chinese, Japanese and Korean among them) for the tests
// of a PDF's text layer, and what the machine needs for them to show anything: a font that draws their
// letters (scripts/install-deps.sh installs them), and pdftotext to read them back.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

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

// A line in the script of a code page, as a user of its language types it.
struct SScriptText
{
    const char *locale; // the language's, for fontconfig and the program
    int codePage;
    QString text;
};

// A line of each script a Windows code page holds, each with what shaping changes in it: Thai tone
// marks placed over vowels and SARA AM drawn as two glyphs, Vietnamese typed with combining tone marks,
// Arabic letters joined, Hebrew, Greek, Cyrillic, Central European and Turkish letters, and the
// punctuation a Chinese, Japanese or Korean font substitutes, full-width and ASCII.
inline std::vector<SScriptText> ScriptTexts()
{
    using namespace Qt::Literals::StringLiterals;
    return {
        {"th_TH", 874, u"ผู้ปฏิบัติงาน ป้อนกระดาษ ช่างซ่อมบำรุง น้ำมัน"_s},
        {"vi_VN", 1258, u"Nguyê\u0303n Văn Đư\u0301c: Ke\u0323t tay"_s},
        {"ar_SA", 1256, u"سلامة الآلات: حماية اليد"_s},
        {"he_IL", 1255, u"בטיחות מכונות: מגן קבוע"_s},
        {"el_GR", 1253, u"Κίνδυνος σύνθλιψης: σταθερός προφυλακτήρας"_s},
        {"ru_RU", 1251, u"Опасность раздавливания: неподвижное ограждение"_s},
        {"pl_PL", 1250, u"Zgniecenie dłoni – osłona stała, źródło"_s},
        {"tr_TR", 1254, u"Çarpma: İsmail Şahin, ışık perdesi"_s},
        {"ko_KR", 949, u"Product Identifier: PB-200 (위험성 평가), -- Initial Assessment --"_s},
        {"ja_JP", 932, u"製品識別子: PB-200（初期評価）、「危険」- (x), y"_s},
        {"zh_CN", 936, u"产品标识: PB-200（初始评估），风险 - (x)"_s},
        {"zh_TW", 950, u"產品識別: PB-200（初始評估），風險 - (x)"_s},
    };
}

// The family fontconfig gives a system of locale's language for generic ("sans-serif", "monospace");
// empty when fc-match is not there.
inline QString LanguageFamily(const char *locale, const char *generic)
{
    using namespace Qt::Literals::StringLiterals;
    QString language = QString::fromLatin1(locale).toLower().replace(u'_', u'-');
    if (!language.startsWith(u"zh"_s))
        language = language.section(u'-', 0, 0);
    QProcess match;
    match.start(u"fc-match"_s, {u"-f"_s, u"%{family[0]}"_s, QString::fromLatin1(generic) + u":lang="_s + language});
    if (!match.waitForFinished(30000) || match.exitCode() != 0)
        return {};
    return QString::fromUtf8(match.readAllStandardOutput()).trimmed();
}

// Whether text holds right-to-left letters (Arabic, Hebrew).
inline bool IsRightToLeft(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar letter) {
        return letter.direction() == QChar::DirR || letter.direction() == QChar::DirAL;
    });
}

// Whether read, the text a reader gives of a PDF, gives back typed: typed itself; for right-to-left text,
// each of its words with its letters in order, as a reader orders the words of a right-to-left line
// around the punctuation between them by its own reckoning. Arabic letters read back as letters, not
// in the forms their places in words give them; only the joined lam and alef keep theirs.
inline bool ReadsBack(const QString &read, const QString &typed)
{
    if (!IsRightToLeft(typed))
        return read.contains(typed);
    const bool forms = std::any_of(read.begin(), read.end(), [](QChar letter) {
        const char16_t code = letter.unicode();
        return (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code < 0xFEF5)
            || (code > 0xFEFC && code < 0xFEFF);
    });
    if (forms)
        return false;
    const auto words = [](const QString &text) {
        QString letters = text.normalized(QString::NormalizationForm_KC);
        for (QChar &letter : letters) {
            if (!letter.isLetterOrNumber() && !letter.isMark())
                letter = u' ';
        }
        return letters.split(u' ', Qt::SkipEmptyParts);
    };
    const QStringList found = words(read);
    const QStringList wanted = words(typed);
    return std::all_of(wanted.begin(), wanted.end(), [&found](const QString &word) { return found.contains(word); });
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
// pdftotext is not installed. With layout, lines are read as they lie on the page, and a line that ends
// in "-" is not joined to the next as a word broken by a hyphen.
inline std::optional<QString> PdfTextOf(const QString &path, bool layout = false)
{
    using namespace Qt::Literals::StringLiterals;
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        return std::nullopt;
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s,
        (layout ? QStringList{u"-layout"_s} : QStringList()) + QStringList{u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return u"pdftotext failed: "_s + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}
