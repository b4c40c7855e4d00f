#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "tests/app/ui/OpenEditorsFrame.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What ends or stores the analysis while the editor is open, as the user reaches it. A storing
// ending leaves the file at savedTo (empty: the analysis's own file); asks says whether the save
// question comes first.
struct SEnding
{
    const char *label;
    std::function<void(OpenEditorsFrame &)> run;
    bool asks = false;
    bool otherFile = false;
};

const SEnding kStoringEndings[] = {
    {"ctrl_s",
        [](OpenEditorsFrame &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
    {"file_save", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::SAVE); }},
    {"file_save_as",
        [](OpenEditorsFrame &t) {
            t.m_fileDialogs->fileNames = {t.m_folder.filePath(u"press copy.qlx"_s)};
            t.RunMenuCommand(FrameCommands::SAVE_AS);
        },
        false,
        true},
    {"window_close", [](OpenEditorsFrame &t) { t.Frame()->close(); }, true},
    {"file_close", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::CLOSE); }, true},
    {"file_exit", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::EXIT); }, true},
    {"file_open",
        [](OpenEditorsFrame &t) {
            const QString other = t.m_folder.filePath(u"other.qlx"_s);
            OpenEditorsFrame::WriteAnalysis(other);
            t.m_fileDialogs->fileNames = {other};
            t.RunMenuCommand(FrameCommands::OPEN);
        },
        true},
    {"open_recent_file",
        [](OpenEditorsFrame &t) {
            const QString other = t.m_folder.filePath(u"other.qlx"_s);
            OpenEditorsFrame::WriteAnalysis(other);
            t.m_services->GetDocuments().GetDocManager().AddToRecentFileList(other);
            t.RunMenuCommand(FrameCommands::MRU_FIRST);
        },
        true},
    {"auto_save_in_the_background",
        [](OpenEditorsFrame &t) {
            const int off = 0;
            t.m_settings.Store().SetValue(SETTING_AUTO_SAVE_PROMPT, &off, nullptr);
            // The program goes to the background; later, while no window of it is active, the timer fires.
            QApplication::setActiveWindow(nullptr);
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            QApplication::setActiveWindow(nullptr);
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            t.Frame()->OnTimer(1);
        }},
};

// A command that reads the whole analysis without storing it, reached while the editor is open; what
// the analysis held of the edited field as the command ran.
struct SReading
{
    const char *label;
    std::function<QString(OpenEditorsFrame &, const SEditor &)> run;
};

const SReading kReadings[] = {
    {"page_switch_ctrl_tab",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            return editor.field(*t.Document());
        }},
    {"reports",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QString seen = u"(no dialog)"_s;
            OnNextModal<QDialog>([&](QDialog *dialog) {
                seen = editor.field(*t.Document());
                dialog->reject();
            });
            t.RunMenuCommand(FrameCommands::REPORTS);
            return seen;
        }},
    {"mobile_export",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            // As for the version compare, the file dialog is cancelled.
            t.RunMenuCommand(FrameCommands::EXPORT_MOBILE);
            return editor.field(*t.Document());
        }},
    {"compare_versions",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            // The file dialog is cancelled: what counts is what the command found on its way there.
            t.RunMenuCommand(FrameCommands::COMPARE_VERSIONS);
            return editor.field(*t.Document());
        }},
};

template <typename T>
std::string Label(const testing::TestParamInfo<T> &info)
{
    return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

using StoredCase = std::tuple<SEditor, SEnding>;
using ReadCase = std::tuple<SEditor, SReading>;

class OpenEditorsStored : public OpenEditorsFrame, public testing::WithParamInterface<StoredCase>
{
};

class OpenEditorsRead : public OpenEditorsFrame, public testing::WithParamInterface<ReadCase>
{
};

} // namespace

// Whatever the user ends the analysis with, the file holds exactly what the editor showed. With no
// other change, the open editor's text alone makes the program ask whether to save.
TEST_P(OpenEditorsStored, TheFileHoldsWhatTheEditorShowed)
{
    const auto &[editor, ending] = GetParam();
    editor.typeIn(*this, editor.typed);
    ASSERT_FALSE(HasFailure());
    m_fileDialogs->saveChoices = {IDocViewUi::SaveChoice::Save};
    ending.run(*this);
    EXPECT_EQ(m_fileDialogs->askedToSave, ending.asks ? QStringList{u"press.qlx"_s} : QStringList());
    const QString saved = ending.otherFile ? m_folder.filePath(u"press copy.qlx"_s) : m_path;
    EXPECT_EQ(StoredField(saved, editor), std::optional<QString>(editor.typed));
}

INSTANTIATE_TEST_SUITE_P(EditorsAndEndings,
    OpenEditorsStored,
    testing::Combine(testing::ValuesIn(OpenEditorsFrame::Editors()), testing::ValuesIn(kStoringEndings)),
    Label<StoredCase>);

// The commands that read the whole analysis (another page, the reports, version compare) find the
// editor's text in it as they start.
TEST_P(OpenEditorsRead, TheCommandFindsWhatTheEditorShowed)
{
    const auto &[editor, reading] = GetParam();
    // The reports wait for the printer's defaults.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        Frame()->UpdateCommands();
        return Frame()->GetCommand(FrameCommands::REPORTS)->isEnabled();
    }));
    editor.typeIn(*this, editor.typed);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(reading.run(*this, editor), editor.typed);
}

INSTANTIATE_TEST_SUITE_P(EditorsAndReaders,
    OpenEditorsRead,
    testing::Combine(testing::ValuesIn(OpenEditorsFrame::Editors()), testing::ValuesIn(kReadings)),
    Label<ReadCase>);

// An editor left open under a modal dialog (as under the message about a refused character) counts as
// a change: the auto-save of a program in the background takes its text.
TEST_F(OpenEditorsFrame, AutoSaveTakesTheEditorLeftOpenUnderAModalDialog)
{
    const SEditor &cause = OpenEditorsFrame::Editors()[0];
    cause.typeIn(*this, cause.typed);
    ASSERT_FALSE(HasFailure());
    QPointer<QWidget> editor = QApplication::focusWidget();
    QDialog message(Frame());
    message.setAttribute(Qt::WA_ShowWithoutActivating);
    message.setModal(true);
    message.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &message);
    const int off = 0;
    m_settings.Store().SetValue(SETTING_AUTO_SAVE_PROMPT, &off, nullptr);
    QCoreApplication::processEvents();
    // The timer fires while no window of the program is active.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_TRUE(editor && editor->isVisible()) << "the editor stays open under the dialog";

    Frame()->OnTimer(1);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(StoredField(m_path, cause), std::optional<QString>(cause.typed));
}
