#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

class GridEditMenuTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        CQuillestraPropertySheet &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
        sheet.setCurrentIndex(1);
        page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().Grid().GetRowCount() > 0; }));
        page->GridView().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().hasFocus(); }));
    }

    CAssessmentPage *page = nullptr;
};

} // namespace

TEST_F(GridEditMenuTest, FindAndReplaceRunFromTheEditMenu)
{
    CGridCore &grid = page->GridView().Grid();
    const int comments = page->Core().FindColumn(AssessColumn::COMMENTS);
    int row = 1;
    while (row <= grid.GetRowCount() && !page->Core().GetRowRecord(row)->hazard)
        ++row;
    ASSERT_LE(row, grid.GetRowCount());
    CHazardInfo *hazard = page->Core().GetRowRecord(row)->hazard;
    page->SetCellValue(AssessSource::PANE, AssessField::COMMENTS, u"Check the guard"_s, -1, row);
    ASSERT_TRUE(grid.SetCurrentCell(1, 1));

    QString title;
    QAction *find = OpenMenuCommand(*Frame(), FIND, &title);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(title, u"&Edit"_s);
    ASSERT_TRUE(find->isEnabled());
    bool found = false;
    OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT), u"the guard"_s);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_FIND_NEXT)->click();
        int r = 0;
        int c = 0;
        found = grid.GetCurrentCell(&r, &c) && r == row && c == comments;
        dialog->reject();
    });
    find->trigger();
    EXPECT_TRUE(found);

    QAction *replace = OpenMenuCommand(*Frame(), REPLACE);
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(replace->isEnabled());
    OnNextModal<CGridFindDlg>([](CGridFindDlg *dialog) {
        EXPECT_EQ(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT)->text(), u"the guard"_s);
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_REPLACE_WITH), u"the fence"_s);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_REPLACE)->click();
        dialog->reject();
    });
    replace->trigger();
    EXPECT_EQ(hazard->m_comments, u"Check the fence"_s);
    QAction *findNext = OpenMenuCommand(*Frame(), FIND_NEXT);
    ASSERT_NE(findNext, nullptr);
    EXPECT_TRUE(findNext->isEnabled());
}
