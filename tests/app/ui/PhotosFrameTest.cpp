#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "photos/PhotoManagementDlg.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class PhotosFrameTest : public ProgramTestBase
{
};

// A photo deleted in Tools > Photos leaves the Hazard Information pane of a hazard that uses the set
// showing the set's new number of photos at once, without moving the cell.
TEST_F(PhotosFrameTest, TheHazardPaneCountsThePhotosLeftAfterADelete)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
    CQuillestraDoc *document = m_services->GetDocuments().GetDocument();
    ASSERT_TRUE(document && document->GetAnalysisInfo());
    CAnalysisInfo &analysis = *document->GetAnalysisInfo();

    // The first hazard's set holds six photos.
    QStringList pictures;
    for (int k = 1; k <= 6; ++k) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        pictures << m_folder.filePath(u"guard-%1.jpg"_s.arg(k));
        ASSERT_TRUE(picture.save(pictures.constLast(), "JPG"));
    }
    CPhotoSetInfo *set = analysis.GetPhotoSets().AddNew(nullptr);
    ASSERT_EQ(AddPhotosToSet(*set, pictures, document->GetAttachments()).added, 6);

    CQuillestraPropertySheet &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    sheet.setCurrentIndex(1);
    auto *page = dynamic_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    ASSERT_NE(page, nullptr);
    CHazardInfo *hazard = page->Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    hazard->m_photos.SetId(set->GetId());
    hazard->m_photos.Copy(*set);
    const int col = page->Core().FindColumn(AssessColumn::HAZARD);
    ASSERT_GT(col, 0);
    ASSERT_TRUE(page->GridView().Grid().SetCurrentCell(1, col));
    CDetailsPaneDlg *pane = page->DetailsPanes().GetShownPane();
    ASSERT_NE(pane, nullptr);
    auto *photos = FindControl<QLineEdit>(pane, PaneControls::PHOTOS);
    ASSERT_NE(photos, nullptr);
    EXPECT_TRUE(photos->text().endsWith(u"(6 photos)"_s)) << photos->text().toStdString();

    m_prompt->QueueAnswer(PromptButtons::IDYES); // "Are you sure you want to delete the selected photo?"
    bool shown = false;
    OnNextModal<CPhotoManagementDlg>([&shown](CPhotoManagementDlg *dialog) {
        shown = true;
        auto *remove = FindControl<QPushButton>(dialog, CPhotoManagementDlg::IDC_DELETE_PHOTO);
        EXPECT_TRUE(remove && remove->isEnabled());
        if (remove)
            remove->click();
        FindControl<QPushButton>(dialog, CPhotoManagementDlg::IDC_CLOSE)->click();
    });
    Frame()->UpdateCommands();
    QAction *tools = OpenMenuCommand(*Frame(), FrameCommands::PHOTOS);
    ASSERT_TRUE(tools && tools->isEnabled());
    tools->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(set->GetPhotoIds().size(), 5);

    // The same pane, with the cell where it was.
    EXPECT_EQ(page->DetailsPanes().GetShownPane(), pane);
    EXPECT_TRUE(photos->text().endsWith(u"(5 photos)"_s)) << photos->text().toStdString();
}

} // namespace
