#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "analysisinfo/InfoTabAttachments.h"
#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabRM.h"
#include "analysisinfo/InfoTabSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ChangeNotification.h"
#include "riskscoring/RiskModel.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpPropertySheet.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

// The running program with the sample open, recording the change masks announced.
class AnalysisPropertiesFrameTest : public ProgramTestBase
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
        m_document = m_services->GetDocuments().GetDocument();
        ASSERT_TRUE(m_document && m_document->GetAnalysisInfo());
        RegisterChangeCallback(ChangeKinds::ALL, &RecordMask, &m_masks);
    }
    void TearDown() override
    {
        UnregisterChangeCallback(ChangeKinds::ALL, &RecordMask, &m_masks);
        ProgramTestBase::TearDown();
    }
    static void RecordMask(unsigned mask, void *context) { static_cast<QList<unsigned> *>(context)->append(mask); }

    // Runs command; act gets the sheet it opens.
    void RunCommand(int command, const std::function<void(CInfoTabSheet &)> &act)
    {
        bool shown = false;
        OnNextModal<CHelpPropertySheet>([&act, &shown](CHelpPropertySheet *sheet) {
            shown = true;
            if (auto *infoSheet = dynamic_cast<CInfoTabSheet *>(sheet))
                act(*infoSheet);
            else
                sheet->reject();
        });
        Frame()->UpdateCommands();
        QAction *action = Frame()->GetCommand(command);
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
        EXPECT_TRUE(shown);
    }

    CQuillestraDoc *m_document = nullptr;
    QList<unsigned> m_masks;
};

} // namespace

TEST_F(AnalysisPropertiesFrameTest, OkAnnouncesTheSystemBeforeThePropertiesAndRelabelsTheRoot)
{
    CAnalysisInfo &analysis = *m_document->GetAnalysisInfo();
    const QString name = analysis.GetName();
    const QString renamed = name.toUpper() == name ? name.toLower() : name.toUpper();
    ASSERT_NE(renamed, name);
    const int application = analysis.GetApplication();
    RunCommand(PROPERTIES, [&renamed](CInfoTabSheet &sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), CInfoTabSheet::GENERAL_PAGE);
        FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME)->setText(renamed);
        sheet.SetActivePage(CInfoTabSheet::RISK_SYSTEM_PAGE);
        // An edit of the active system without Set Active.
        FindControl<QPushButton>(&sheet, CInfoTabRM::IDC_READ_ONLY)->click();
        FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click();
    });
    EXPECT_EQ(m_masks, (QList<unsigned>{ChangeKinds::ANALYSIS_INFO, ChangeKinds::ANALYSIS_PROPERTIES}));
    EXPECT_EQ(analysis.GetName(), renamed) << "a change of letter case renames";
    EXPECT_EQ(analysis.GetApplication(), application);
    EXPECT_TRUE(static_cast<const CRiskModel *>(m_document->GetRiskModel())->IsReadOnly());
    auto *page = Frame()->findChild<CAnalysisPropertyPage *>();
    ASSERT_NE(page, nullptr);
    const QModelIndex root = page->GetModel().IndexOf(page->GetRoot());
    EXPECT_TRUE(root.data().toString().contains(renamed)) << qPrintable(root.data().toString());
}

TEST_F(AnalysisPropertiesFrameTest, CancelAnnouncesNothing)
{
    const QString name = m_document->GetAnalysisInfo()->GetName();
    RunCommand(PROPERTIES, [](CInfoTabSheet &sheet) {
        FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME)->setText(u"Other"_s);
        sheet.reject();
    });
    EXPECT_TRUE(m_masks.isEmpty());
    EXPECT_EQ(m_document->GetAnalysisInfo()->GetName(), name);
}

// File > Properties: a Description pasted longer than it takes keeps what fits, and says so.
TEST_F(AnalysisPropertiesFrameTest, APasteCutToTheDescriptionsLimitIsTold)
{
    QApplication::clipboard()->setText(QString(429, u'd'));
    m_prompt->ClearShown();
    RunCommand(PROPERTIES, [this](CInfoTabSheet &sheet) {
        auto *description = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_DESCRIPTION);
        if (description) {
            description->setFocus();
            description->selectAll();
            CBalloonWatch balloons;
            QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(description->text(), QString(250, u'd'));
            EXPECT_EQ(balloons.Shown(), 1);
            EXPECT_TRUE(balloons.Text().contains(u"250"_s)) << balloons.Text().toStdString();
        } else {
            ADD_FAILURE() << "no description";
        }
        sheet.accept();
    });
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "told beside the field";
    EXPECT_EQ(m_document->GetAnalysisInfo()->GetDescription(), QString(250, u'd'));
}

TEST_F(AnalysisPropertiesFrameTest, OkWithoutChangesAnnouncesThePropertiesOnly)
{
    RunCommand(SHOW_ATTACHMENT_PROPERTIES, [](CInfoTabSheet &sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), CInfoTabSheet::ATTACHMENTS_PAGE);
        EXPECT_EQ(sheet.GetActivePage(), sheet.GetAttachmentsTab());
        sheet.accept();
    });
    EXPECT_EQ(m_masks, QList<unsigned>{ChangeKinds::ANALYSIS_PROPERTIES});
}

TEST_F(AnalysisPropertiesFrameTest, TheAnalysisNodesEditOpensTheSheet)
{
    auto *page = Frame()->findChild<CAnalysisPropertyPage *>();
    ASSERT_NE(page, nullptr);
    QAction edit;
    Frame()->UpdateCommands();
    const QModelIndex root = page->GetModel().IndexOf(page->GetRoot());
    page->GetTree().setCurrentIndex(root);
    ASSERT_TRUE(page->UpdateCommand(CAnalysisPropertyPage::ID_EDIT_ITEM, edit));
    EXPECT_TRUE(edit.isEnabled());
    bool shown = false;
    OnNextModal<CHelpPropertySheet>([&shown](CHelpPropertySheet *sheet) {
        shown = dynamic_cast<CInfoTabSheet *>(sheet) && sheet->GetActiveIndex() == CInfoTabSheet::GENERAL_PAGE;
        sheet->reject();
    });
    EXPECT_TRUE(page->OnCommand(CAnalysisPropertyPage::ID_EDIT_ITEM));
    EXPECT_TRUE(shown);

    // Other nodes have their own edit dialog.
    page->GetTree().setCurrentIndex(page->GetModel().index(0, 0, root));
    ASSERT_NE(page->GetSelectedItem(), page->GetRoot());
    page->UpdateCommand(CAnalysisPropertyPage::ID_EDIT_ITEM, edit);
    EXPECT_TRUE(edit.isEnabled());
}
