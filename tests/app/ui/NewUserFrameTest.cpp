#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/records/AnalysisInfo.h"
#include "library/ChecklistDialogs.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/QtChecklistDialogs.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

// The captions of the modal dialogs shown while it lives, each closed at once.
class CModalRecorder
{
public:
    CModalRecorder()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                captions << dialog->windowTitle();
                dialog->reject();
            }
        });
        m_timer.start(10);
    }

    QStringList captions;

private:
    QTimer m_timer;
};

class NewUserFrameTest : public ProgramTestBase
{
protected:
    // Whether the standard toolbar's Save button can be pressed.
    bool ToolbarSaveEnabled() const
    {
        auto *bar = Frame()->findChild<QToolBar *>(u"StandardToolBar"_s);
        QWidget *button = bar ? bar->widgetForAction(Frame()->GetCommand(FrameCommands::SAVE)) : nullptr;
        return button && button->isEnabled();
    }
};

} // namespace

// The analysis closes before the checklists dialog shows: Save is disabled on the toolbar as in the
// File menu, while the dialog is up and after it.
TEST_F(NewUserFrameTest, ToolbarSaveFollowsTheAnalysisClosedForTheChecklistsDialog)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    ASSERT_TRUE(m_app->OpenDocumentFile(WriteProductAnalysis()));
    ASSERT_TRUE(OpenMenuCommand(*Frame(), FrameCommands::SAVE)->isEnabled());
    ASSERT_TRUE(ToolbarSaveEnabled());

    bool savableWhileShown = true;
    OnNextModal<CDynamicChecklistsDlg>([&](CDynamicChecklistsDlg *dialog) {
        savableWhileShown = ToolbarSaveEnabled();
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
    });
    m_prompt->QueueAnswer(PromptButtons::IDYES); // close the analysis first
    QAction *checklists = OpenMenuCommand(*Frame(), FrameCommands::DYNAMIC_CHECKLISTS);
    ASSERT_TRUE(checklists);
    checklists->trigger();

    EXPECT_FALSE(savableWhileShown);
    EXPECT_FALSE(ToolbarSaveEnabled());
    EXPECT_FALSE(OpenMenuCommand(*Frame(), FrameCommands::SAVE)->isEnabled());
    EXPECT_FALSE(ToolbarSaveEnabled());
}

// The bundled sample is an analysis of this version: it names the checklist that the first-run set-up
// makes active by default, so opening it with that checklist active asks nothing.
TEST_F(NewUserFrameTest, BundledSampleOpensWithoutAChecklistQuestion)
{
    ASSERT_FALSE(UseSetupChecklist().isEmpty());
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    const QString path = m_folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The checklist questions come as the program asks them, in windows.
    CQtChecklistDialogs dialogs;
    IChecklistDialogs *const previous = InstallChecklistDialogs(&dialogs);
    CModalRecorder modals;
    const bool opened = m_app->OpenDocumentFile(path);
    InstallChecklistDialogs(previous);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(modals.captions.isEmpty()) << modals.captions.join(u", "_s).toStdString();
    for (const CScriptedPrompt::Shown &shown : m_prompt->GetShown())
        EXPECT_FALSE(shown.text.contains(u"checklist"_s, Qt::CaseInsensitive)) << shown.text.toStdString();
}

// File > Open shows a file's size and date whole, and opens again at the size the user gave it.
TEST_F(NewUserFrameTest, OpenDialogShowsSizesAndDatesWholeAndKeepsItsSize)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    const QString path = m_folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, path));

    QStringList cut;
    int columnsChecked = 0;
    QSize enlarged;
    OnNextModal<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(m_folder.path());
        auto *view = dialog->findChild<QTreeView *>(u"treeView"_s);
        if (!view)
            return dialog->reject(); // a desktop dialog of the system's own: nothing of ours to see
        QModelIndex row;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QAbstractItemModel *model = view->model();
                for (int r = 0; model && r < model->rowCount(view->rootIndex()); ++r) {
                    const QModelIndex index = model->index(r, 0, view->rootIndex());
                    if (index.data().toString() == u"sample.qlx"_s)
                        row = index;
                }
                return row.isValid() && !row.siblingAtColumn(3).data().toString().isEmpty();
            },
            5000));
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (const int column : {1, 3}) {
            const QString text = row.siblingAtColumn(column).data().toString();
            ++columnsChecked;
            if (view->header()->sectionSize(column) < view->fontMetrics().horizontalAdvance(text) + margins)
                cut << text;
        }
        enlarged = dialog->size() + QSize(40, 30);
        dialog->resize(enlarged);
        dialog->reject();
    });
    OpenMenuCommand(*Frame(), FrameCommands::OPEN)->trigger();
    if (columnsChecked == 0)
        GTEST_SKIP() << "the system's own file dialog is in use";
    EXPECT_EQ(columnsChecked, 2);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u", "_s).toStdString();

    QSize reopened;
    OnNextModal<QFileDialog>([&reopened](QFileDialog *dialog) {
        reopened = dialog->size();
        dialog->reject();
    });
    OpenMenuCommand(*Frame(), FrameCommands::OPEN)->trigger();
    EXPECT_EQ(reopened, enlarged);
}
