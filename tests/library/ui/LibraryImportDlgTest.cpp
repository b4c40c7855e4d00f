#include "library/ui/LibraryImportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "library/PreviousVersions.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/library/ui/MenuChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// No earlier installation is listed, whatever the machine holds.
class CNoEarlierInstalls final : public IEarlierInstallRegistry
{
public:
    CNoEarlierInstalls()
        : m_previous(InstallEarlierInstallRegistry(this))
    {
    }
    ~CNoEarlierInstalls() override { InstallEarlierInstallRegistry(m_previous); }
    std::optional<QString> ReadUninstallValue(const QString &, const QString &) const override { return {}; }
    int QueryProductState(const QString &) const override { return -1; }

private:
    IEarlierInstallRegistry *m_previous;
};

class LibraryImportDlgTest : public LibraryTest
{
protected:
    CNoEarlierInstalls m_installs;
};

} // namespace

TEST_F(LibraryImportDlgTest, ImportFromTheChecklistsDialogsManageMenuCopiesTheChosenFile)
{
    QTemporaryDir sources;
    QFile source(sources.filePath(u"Plant.qvd"_s));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("[Users]\r\nUser1=Operator\r\n");
    source.close();

    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    int rows = -1;
    OnNextModal<CLibraryImportDlg>([&](CLibraryImportDlg *import) {
        rows = FindControl<QTreeWidget>(import, CLibraryImportDlg::IDC_LIST)->topLevelItemCount();
        OnNextModal<QFileDialog>([&](QFileDialog *browser) {
            browser->selectFile(source.fileName());
            static_cast<QDialog *>(browser)->accept();
        });
        FindControl<QPushButton>(import, CLibraryImportDlg::IDC_BROWSE)->click();
    });
    ChooseFromNextMenu(u"&Import..."_s);
    FindControl<CXPMenuButton>(&dialog, CDynamicChecklistsDlg::IDC_MANAGE)->DropMenu();

    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(QFile::exists(LibraryFile(u"Plant.qvd"_s)));
    EXPECT_TRUE(dialog.IsLibraryChanged());
}

TEST_F(LibraryImportDlgTest, ConvertDialogNeedsOneContentAndANewName)
{
    WriteFile(u"Old-Industrial.qvd"_s, "");
    SConvertChoice proposal;
    proposal.sourceName = u"Old"_s;
    proposal.importIndustrial = true;
    proposal.industrialName = u"Old-Industrial"_s;
    proposal.consumerName = u"Old-Consumer"_s;
    CConvertChecklistDlg dialog(proposal, Library());
    dialog.EnsureInitialized();
    auto *industrial = FindControl<QCheckBox>(&dialog, CConvertChecklistDlg::IDC_IMPORT_INDUSTRIAL);
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(FindControl<QWidget>(&dialog, CConvertChecklistDlg::IDC_CONSUMER_NAME)->isEnabled());
    industrial->click();
    EXPECT_FALSE(ok->isEnabled());
    industrial->click();

    ok->click();
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.contains(u"target of the Industrial content already exists"_s));
}
