// Text in the user's language: on a system whose code page holds the language's letters, a sentence
// typed into each kind of field comes back whole after a save and a reopen, and nothing is refused.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "analysisinfo/InfoTabGeneral.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "tests/app/ui/OpenEditorsFrame.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A language, the locale of a system that speaks it, and a sentence with its own letters.
struct SLanguage
{
    const char *label;
    const char *locale;
    int codePage;
    QString sentence;
    // What a national form reads back as, where the sentence holds them.
    QString readBack = {};
};

const SLanguage kLanguages[] = {
    {"polish", "pl_PL.UTF-8", 1250, u"Zakład chemiczny, Łukasz Wróbel"_s},
    {"greek", "el_GR.UTF-8", 1253, u"Αντλία υψηλής πίεσης, Σταύρος"_s},
    {"russian", "ru_RU.UTF-8", 1251, u"Насос высокого давления, Иван Петров"_s},
    {"turkish", "tr_TR.UTF-8", 1254, u"Şişli fabrikası, Gökhan Yılmaz"_s},
    {"japanese", "ja_JP.UTF-8", 932, u"安全評価、プレス機"_s},
};

// File > Properties, the Description, closed with OK.
const SEditor kDescription = {"properties_description",
    [](OpenEditorsFrame &t, const QString &text) {
        OnNextModal<CHelpPropertySheet>([&text](CHelpPropertySheet *sheet) {
            auto *description = FindControl<QLineEdit>(sheet, CInfoTabGeneral::IDC_DESCRIPTION);
            if (!description || !QTest::qWaitForWindowActive(sheet)) {
                ADD_FAILURE() << "no description";
                return sheet->reject();
            }
            description->setFocus();
            description->selectAll();
            // The keys go where the focus is once the dialog is the active window.
            if (!QTest::qWaitFor([description] { return QApplication::focusWidget() == description; }))
                ADD_FAILURE() << "the description has no focus";
            TypeIntoFocus(text);
            sheet->accept();
        });
        t.RunMenuCommand(FrameCommands::PROPERTIES);
    },
    [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetDescription(); },
    u"Press brake line 2"_s};

std::vector<SEditor> EveryKindOfField()
{
    std::vector<SEditor> editors(OpenEditorsFrame::Editors().begin(), OpenEditorsFrame::Editors().end());
    editors.push_back(kDescription);
    return editors;
}

using LanguageCase = std::tuple<SEditor, SLanguage>;

// Ctrl+S pressed where the focus is once the text was typed. A closed dialog gives the main window back
// its focus, where a window manager does.
void SaveWithCtrlS(QWidget *frame)
{
    if (!QApplication::focusWidget()) {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
}

class LanguageTyping : public OpenEditorsFrame, public testing::WithParamInterface<LanguageCase>
{
};

std::string Label(const testing::TestParamInfo<LanguageCase> &info)
{
    return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

} // namespace

// Under the language's locale the sentence is typed key by key into the field, saved with Ctrl+S and
// read back from the file under the same locale: every letter is there, and no notice was shown.
TEST_P(LanguageTyping, TheSentenceComesBackWhole)
{
    const auto &[editor, language] = GetParam();
    ASSERT_EQ(AnsiCodePageForLocale(language.locale), language.codePage);
    const CScopedAnsiCodePage system(language.codePage);
    CBalloonWatch balloons;
    editor.typeIn(*this, language.sentence);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(Frame()));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(StoredField(m_path, editor), std::optional<QString>(language.sentence));
    EXPECT_EQ(balloons.Shown(), 0) << balloons.Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FieldsAndLanguages,
    LanguageTyping,
    testing::Combine(testing::ValuesIn(EveryKindOfField()), testing::ValuesIn(kLanguages)),
    Label);

namespace {

// Forms an input method of the language gives that the system's table reads as other forms: each is
// stored with the code its national standard gives it, and reads back as the system's form.
// ¥, ‾ and ₩ read back as full-width signs, never as the backslash and tilde this platform draws.
const SLanguage kNationalForms[] = {
    {"japanese_marks",
        "ja_JP.UTF-8",
        932,
        u"10〜20 mm ①〜③ −5 ‖ ¢ £ ¬ — ¥500 ‾"_s,
        u"10～20 mm ①～③ －5 ∥ ￠ ￡ ￢ ― ￥500 ￣"_s},
    {"chinese_marks", "zh_CN.UTF-8", 936, u"约翰・史密斯"_s, u"约翰·史密斯"_s},
    {"korean_marks", "ko_KR.UTF-8", 949, u"₩500"_s, u"￦500"_s},
    {"taiwanese_marks", "zh_TW.UTF-8", 950, u"• ‾ ∼ ¥ ¢ £"_s, u"‧ ¯ ～ ￥ ￠ ￡"_s},
};

class NationalFormTyping : public OpenEditorsFrame, public testing::WithParamInterface<LanguageCase>
{
};

} // namespace

// Typed key by key into the field under the language's locale, no character is refused; Ctrl+S stores
// each with its national code, and the file reads back with the forms the system's table gives them.
TEST_P(NationalFormTyping, TheMarksAreStoredWithTheirNationalCodes)
{
    const auto &[editor, language] = GetParam();
    ASSERT_EQ(AnsiCodePageForLocale(language.locale), language.codePage);
    const CScopedAnsiCodePage system(language.codePage);
    ASSERT_TRUE(CharactersOutsideCodePage(language.sentence).isEmpty());
    const QString readBack = ThroughCodePage(language.sentence);
    ASSERT_EQ(readBack, language.readBack);
    CBalloonWatch balloons;
    editor.typeIn(*this, language.sentence);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(Frame()));
    EXPECT_FALSE(Document()->IsModified());
    const std::optional<QString> stored = StoredField(m_path, editor);
    EXPECT_EQ(stored, std::optional<QString>(readBack));
    EXPECT_EQ(EncodeAnsi(stored.value_or(QString())), EncodeAnsi(language.sentence));
    EXPECT_EQ(balloons.Shown(), 0) << balloons.Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FieldsAndLanguages,
    NationalFormTyping,
    testing::Combine(testing::ValuesIn(EveryKindOfField()), testing::ValuesIn(kNationalForms)),
    Label);

namespace {

// The editors that take what an input method commits once they are open: a list's in-place editor and
// a pane's text field.
std::vector<SEditor> InputMethodEditors()
{
    std::vector<SEditor> editors;
    for (const SEditor &editor : OpenEditorsFrame::Editors()) {
        if (editor.label == std::string_view("hazard_cause_cell")
            || editor.label == std::string_view("details_pane_field"))
            editors.push_back(editor);
    }
    return editors;
}

// The signs as the input method of the language commits them, in one piece.
const SLanguage kSigns[] = {
    {"japanese_signs", "ja_JP.UTF-8", 932, u"¥500 ‾"_s, u"￥500 ￣"_s},
    {"korean_signs", "ko_KR.UTF-8", 949, u"₩500"_s, u"￦500"_s},
};

class SignsFromAnInputMethod : public OpenEditorsFrame, public testing::WithParamInterface<LanguageCase>
{
};

} // namespace

// Committed by an input method into an open editor and saved with Ctrl+S, the signs read back from the
// file as signs.
TEST_P(SignsFromAnInputMethod, ReadBackAsFullWidthSigns)
{
    const auto &[editor, language] = GetParam();
    ASSERT_EQ(AnsiCodePageForLocale(language.locale), language.codePage);
    const CScopedAnsiCodePage system(language.codePage);
    CBalloonWatch balloons;
    editor.typeIn(*this, QString());
    ASSERT_FALSE(HasFailure());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(language.sentence);
    QApplication::sendEvent(focus, &commit);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(Frame()));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(StoredField(m_path, editor), std::optional<QString>(language.readBack));
    EXPECT_EQ(balloons.Shown(), 0) << balloons.Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FieldsAndLanguages,
    SignsFromAnInputMethod,
    testing::Combine(testing::ValuesIn(InputMethodEditors()), testing::ValuesIn(kSigns)),
    Label);

namespace {

// A code page, and text of its language typed after a byte it keeps as a lead byte without its trail.
struct SAfterKeptByte
{
    const char *label;
    int codePage;
    QString typed;
};

void PrintTo(const SAfterKeptByte &c, std::ostream *os)
{
    *os << c.label;
}

const SAfterKeptByte kAfterKeptByte[] = {
    {"japanese_ascii", 932, u"OK"_s},
    {"chinese", 936, u"确认"_s},
    {"korean_ascii", 949, u"OK"_s},
    {"taiwanese", 950, u"確認"_s},
};

class TypingAfterAKeptByte : public OpenEditorsFrame, public testing::WithParamInterface<SAfterKeptByte>
{
};

} // namespace

// A Polish analysis whose risk reduction ends in "ć", opened on a system of another language: the text
// typed at its end, saved with Ctrl+S, reads back as typed. The "ć" the system kept as a lone byte
// gives way to it as the "?" it shows as.
TEST_P(TypingAfterAKeptByte, TheTypedTextReadsBackAsTyped)
{
    const SAfterKeptByte &c = GetParam();
    const SEditor &editor = *std::find_if(OpenEditorsFrame::Editors().begin(),
        OpenEditorsFrame::Editors().end(),
        [](const SEditor &e) { return e.label == std::string_view("details_pane_field"); });
    const QString polish = m_folder.filePath(u"polish.qlx"_s);
    {
        const CScopedAnsiCodePage written(1250);
        ASSERT_TRUE(QFile::copy(m_path, polish));
        CQuillestraDoc document;
        ASSERT_TRUE(document.OnOpenDocument(polish));
        Crushing(document)->m_measures = u"Gotowe ć"_s;
        ASSERT_TRUE(document.DoSave(polish));
        document.OnCloseDocument();
    }
    const CScopedAnsiCodePage system(c.codePage);
    ASSERT_TRUE(m_app->OpenDocumentFile(polish));
    ASSERT_TRUE(IsAnsiLeadByte('\xE6'));
    const QString kept = Crushing(*Document())->m_measures;
    ASSERT_EQ(kept.size(), 8);

    editor.typeIn(*this, QString());
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    TypeIntoFocus(c.typed);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(Frame()));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(StoredField(polish, editor), std::optional<QString>(u"Gotowe ?"_s + c.typed));
}

INSTANTIATE_TEST_SUITE_P(CodePages,
    TypingAfterAKeptByte,
    testing::ValuesIn(kAfterKeptByte),
    [](const testing::TestParamInfo<SAfterKeptByte> &info) { return std::string(info.param.label); });
