#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/LibraryMenuItems.h"
#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/RenameBackupDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/library/ui/MenuChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ImageComboBox.h"
#include "ui/ProgressDlg.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;

class LibraryTransferDlg : public LibraryTest
{
protected:
    LibraryTransferDlg()
    {
        WriteFile(u"Press.qvd"_s, Crlf("[General]\nDescription=Presses\n"));
        WriteFile(u"Saw.qvd"_s, Crlf("[General]\nDescription=Saws\n"));
        SetActiveChecklist(u"Press.qvd"_s);
        GetLibraryCatalog().SetFolder(Library());
    }

    static CEmptyTextListCtrl *Checklists(QWidget *dialog)
    {
        return FindControl<CEmptyTextListCtrl>(dialog, CLibraryTransferDlg::IDC_CHECKLISTS);
    }
    static void WaitForLists(QWidget *dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return Checklists(dialog)->GetItemCount() > 0; }, 2000));
    }
    // The copy's own progress windows that are shown.
    static int VisibleProgressWindows()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return int(std::count_if(windows.begin(), windows.end(), [](QWidget *window) {
            return qobject_cast<CLibraryProgressDlg *>(window) && window->isVisible();
        }));
    }
    // Once the copy's progress window shows (within a second), closes it as the window manager's close
    // button does, and records whether it stayed.
    static void CloseProgressWhenShown(const std::shared_ptr<std::optional<bool>> &stayed, int attempts = 200)
    {
        QTimer::singleShot(5, [stayed, attempts] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto it = std::find_if(windows.begin(), windows.end(), [](QWidget *window) {
                return qobject_cast<CLibraryProgressDlg *>(window) && window->isVisible();
            });
            if (it == windows.end()) {
                if (attempts > 0)
                    CloseProgressWhenShown(stayed, attempts - 1);
                return;
            }
            (*it)->close();
            *stayed = (*it)->isVisible();
        });
    }
    QStringList Messages()
    {
        QStringList texts;
        for (const auto &shown : m_prompt->GetShown())
            texts.append(shown.text);
        return texts;
    }
};

TEST_F(LibraryTransferDlg, BackupFromTheChecklistsDialogsManageButton)
{
    CDynamicChecklistsDlg checklists;
    checklists.EnsureInitialized();
    QString backupName;
    int completed = -1;
    const auto progressStayed = std::make_shared<std::optional<bool>>();
    OnNextModal<CLibraryMgmtDlg>([&](CLibraryMgmtDlg *choice) {
        EXPECT_EQ(choice->GetTemplateId(), CLibraryMgmtDlg::IDD_LIBRARY);
        EXPECT_TRUE(FindControl<QRadioButton>(choice, 1153)->isChecked());
        OnNextModal<CLibraryTransferDlg>([&](CLibraryTransferDlg *transfer) {
            EXPECT_EQ(transfer->windowTitle(), u"Library Management - Backup"_s);
            WaitForLists(transfer);
            QAbstractItemModelTester tester(
                Checklists(transfer)->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
            // Backup starts with every file checked and the list disabled.
            EXPECT_FALSE(Checklists(transfer)->isEnabled());
            EXPECT_EQ(Checklists(transfer)->GetCheck(1), CHECK_CHECKED);
            backupName = FindControl<QLineEdit>(transfer, CLibraryTransferDlg::IDC_BACKUP_NAME)->text();
            auto *run = FindControl<QPushButton>(transfer, CLibraryTransferDlg::IDC_RUN);
            EXPECT_EQ(run->text(), u"&Backup..."_s);
            CloseProgressWhenShown(progressStayed);
            run->click();
            // The copy's progress window went with the copy, and the dialog works again.
            EXPECT_EQ(VisibleProgressWindows(), 0);
            EXPECT_TRUE(transfer->isEnabled());
            // A second backup into the same new folder is refused.
            run->click();
            completed = transfer->GetCompletedCount();
            transfer->reject();
        });
        FindControl<QPushButton>(choice, CLibraryMgmtDlg::IDC_CONTINUE)->click();
    });
    FindControl<QPushButton>(&checklists, CDynamicChecklistsDlg::IDC_MANAGE)->click();

    EXPECT_EQ(completed, 1);
    // Closed from its caption while the copy ran, the window stayed, and the copy went on to its end.
    EXPECT_EQ(*progressStayed, std::optional<bool>(true));
    const QString folder = GetLibraryBackupFolder() + u'/' + backupName;
    EXPECT_TRUE(QFileInfo::exists(folder + u"/Press.qvd"_s));
    EXPECT_TRUE(QFileInfo::exists(folder + u"/Saw.qvd"_s));
    EXPECT_EQ(Messages(), (QStringList{LoadResString(784), LoadResString(789), LoadResString(794)}));
}

// A restore from either library dialog may bring back checklists and risk scoring systems alike: the
// Library menu's items and the lists of the other dialogs show what the library now holds, with its
// marks, whichever dialog ran it.
TEST_F(LibraryTransferDlg, EveryListOfTheLibraryShowsWhatARestoreBroughtBack)
{
    const QString backup = GetLibraryBackupFolder() + u"/Monday/"_s;
    ASSERT_TRUE(QDir().mkpath(backup));
    const QString password = u"PLANT"_s;
    const QByteArray system =
        Crlf("[General]\nDescription=Two factors\n[Details]\nFactors=1\n[Factor1]\nLevels=2\n[Risk]\nLevels=2\n");
    const QByteArray checklist = Crlf("[General]\nDescription=Machining\n");
    for (const auto &[name, content] : {std::pair{u"Lathe Rating.rmd"_s, system},
             std::pair{u"Mill Rating.rmd"_s, system},
             std::pair{u"Lathe.qvd"_s, checklist},
             std::pair{u"Mill.qvd"_s, checklist}}) {
        WriteFile(name, content);
        ASSERT_TRUE(WriteLibraryFileSecurity(LibraryFile(name), true, &password));
        ASSERT_TRUE(QFile::rename(LibraryFile(name), backup + name));
    }
    // What the Library menu's items show, and the sources the Create New dialog offers.
    const auto menuSystem = [] { return RiskSystemDisplayItem(nullptr, nullptr, GetLibraryCatalog()); };
    const auto menuChecklist = [] { return ChecklistDisplayItem(false, GetActiveChecklist(), GetLibraryCatalog()); };
    const auto offeredSources = [] {
        CCreateChecklistDlg create;
        create.EnsureInitialized();
        auto *sources = FindControl<QComboBox>(&create, CCreateChecklistDlg::IDC_SOURCE);
        QStringList names;
        for (int k = 0; k < sources->count(); ++k)
            names.append(sources->itemText(k));
        names.sort();
        return names;
    };
    // Restores one checklist and one system, from the Manage menu of the dialog whose button is given.
    const auto restore = [](CXPMenuButton *manage, const QString &checklist, const QString &riskSystem) {
        OnNextModal<CLibraryTransferDlg>([checklist, riskSystem](CLibraryTransferDlg *transfer) {
            EXPECT_EQ(transfer->windowTitle(), u"Library Management - Restore"_s);
            WaitForLists(transfer);
            for (const auto &[id, name] : {std::pair{CLibraryTransferDlg::IDC_CHECKLISTS, checklist},
                     std::pair{CLibraryTransferDlg::IDC_RISK_SYSTEMS, riskSystem}}) {
                auto *list = FindControl<CEmptyTextListCtrl>(transfer, id);
                for (int row = 0; row < list->GetItemCount(); ++row)
                    list->SetCheck(row, list->GetItemText(row, 0) == name ? CHECK_CHECKED : CHECK_UNCHECKED);
            }
            FindControl<QPushButton>(transfer, CLibraryTransferDlg::IDC_RUN)->click();
            transfer->reject();
        });
        ChooseFromNextMenu(u"&Restore..."_s);
        manage->DropMenu();
    };

    // From the checklists dialog: the default system it brought back is named, with its marks.
    const QString latheSystem = u"Lathe Rating.rmd"_s;
    m_settings.Store().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &latheSystem);
    ASSERT_EQ(menuSystem(), std::nullopt);
    ASSERT_EQ(offeredSources(), (QStringList{u"Press"_s, u"Saw"_s}));
    {
        CDynamicChecklistsDlg checklists;
        checklists.EnsureInitialized();
        restore(
            FindControl<CXPMenuButton>(&checklists, CDynamicChecklistsDlg::IDC_MANAGE), u"Lathe"_s, u"Lathe Rating"_s);
        ASSERT_TRUE(QFileInfo::exists(LibraryFile(u"Lathe Rating.rmd"_s)));
    }
    EXPECT_EQ(menuSystem(), (SLibraryMenuItem{u"Lathe Rating"_s, true, true}));
    EXPECT_EQ(offeredSources(), (QStringList{u"Lathe"_s, u"Press"_s, u"Saw"_s}));

    // From the risk scoring systems dialog: the active checklist it brought back is named, with its marks.
    SetActiveChecklist(u"Mill.qvd"_s);
    ASSERT_EQ(menuChecklist(), std::nullopt);
    {
        CRiskModelsDlg systems;
        systems.EnsureInitialized();
        restore(FindControl<CXPMenuButton>(&systems, CRiskModelsDlg::IDC_MANAGE), u"Mill"_s, u"Mill Rating"_s);
        ASSERT_TRUE(QFileInfo::exists(LibraryFile(u"Mill.qvd"_s)));
    }
    EXPECT_EQ(menuChecklist(), (SLibraryMenuItem{u"Mill"_s, true, true}));
    EXPECT_EQ(offeredSources(), (QStringList{u"Lathe"_s, u"Mill"_s, u"Press"_s, u"Saw"_s}));
}

TEST_F(LibraryTransferDlg, RestoreBringsBackTheCheckedFilesOfTheChosenBackup)
{
    ASSERT_TRUE(QDir().mkpath(GetLibraryBackupFolder() + u"/Monday"_s));
    ASSERT_TRUE(QFile::copy(LibraryFile(u"Saw.qvd"_s), GetLibraryBackupFolder() + u"/Monday/Saw.qvd"_s));
    ASSERT_TRUE(QFile::remove(LibraryFile(u"Saw.qvd"_s)));

    CLibraryTransferDlg dialog(651, true);
    dialog.show();
    WaitForLists(&dialog);
    auto *folders = FindControl<CImageComboBox>(&dialog, CLibraryTransferDlg::IDC_BACKUP_FOLDERS);
    EXPECT_EQ(folders->currentText(), u"Monday"_s);
    CEmptyTextListCtrl *list = Checklists(&dialog);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->GetCheck(0), CHECK_UNCHECKED);
    // Nothing checked: refused.
    FindControl<QPushButton>(&dialog, CLibraryTransferDlg::IDC_RUN)->click();
    EXPECT_EQ(Messages().value(0), LoadResString(783));

    list->SetCheck(0, CHECK_CHECKED);
    FindControl<QPushButton>(&dialog, CLibraryTransferDlg::IDC_RUN)->click();
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Saw.qvd"_s)));
    EXPECT_EQ(dialog.GetCompletedCount(), 1);
}

TEST_F(LibraryTransferDlg, AClickOnTheDisabledListChoosesTheCheckedOnes)
{
    CLibraryTransferDlg dialog(650, true);
    dialog.show();
    WaitForLists(&dialog);
    CEmptyTextListCtrl *list = Checklists(&dialog);
    ASSERT_FALSE(list->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, CLibraryTransferDlg::IDC_CHECKLIST_SOME)->isChecked());
    EXPECT_EQ(list->GetNextSelectedItem(), 1);
}

TEST_F(LibraryTransferDlg, DeletingOnlyTheActiveChecklistIsRefused)
{
    CLibraryCatalog localOnly(Library());
    CLibraryTransferDlg dialog(727, true);
    dialog.SetCatalog(localOnly);
    dialog.show();
    WaitForLists(&dialog);
    CEmptyTextListCtrl *list = Checklists(&dialog);
    // Only Press, the active checklist, stays checked.
    FindControl<QRadioButton>(&dialog, CLibraryTransferDlg::IDC_CHECKLIST_SOME)->click();
    FindControl<QRadioButton>(&dialog, CLibraryTransferDlg::IDC_RISK_NONE)->click();
    const int press = list->GetItemText(0, 0) == u"Press"_s ? 0 : 1;
    list->SetCheck(press, CHECK_CHECKED);
    list->SetCheck(1 - press, CHECK_UNCHECKED);
    FindControl<QPushButton>(&dialog, CLibraryTransferDlg::IDC_RUN)->click();

    EXPECT_EQ(list->GetCheck(press), CHECK_UNCHECKED);
    EXPECT_EQ(Messages(), (QStringList{LoadResString(935).replace(u"%s"_s, u"Press"_s), LoadResString(929)}));
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Press.qvd"_s)));
    EXPECT_EQ(dialog.GetCompletedCount(), 0);
}

TEST_F(LibraryTransferDlg, RenameRefusesAnotherBackupFoldersName)
{
    CRenameBackupDlg dialog(u"Monday"_s, {u"Monday"_s, u"Tuesday"_s});
    dialog.show();
    auto *edit = FindControl<QLineEdit>(&dialog, CRenameBackupDlg::IDC_NAME);
    edit->clear();
    QTest::keyClicks(edit, u"tues/day"_s);
    EXPECT_EQ(edit->text(), u"tuesday"_s);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Messages(), QStringList{LoadResString(773)});
    edit->setText(u"MONDAY"_s);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), u"MONDAY"_s);
}

} // namespace

// A backup of every checklist and risk scoring system holds the systems' pictures too: the program's
// own backup folder is deleted like any other, while a file the library does not know keeps it.
TEST_F(LibraryTransferDlg, TheProgramsOwnBackupCanBeDeleted)
{
    WriteFile(u"Hazard Rating.rmd"_s,
        Crlf("[General]\nDescription=Two factors\n[Details]\nFactors=1\n[Factor1]\nLevels=2\n[Risk]\nLevels=2\n"));
    WriteFile(u"Hazard Rating.png"_s, QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_TRUE(QDir().mkpath(GetLibraryBackupFolder() + u"/Foreign"_s));
    for (const QString &file : {u"Hazard Rating.rmd"_s, u"Hazard Rating.png"_s, u"Notes.png"_s})
        ASSERT_TRUE(QFile::copy(LibraryFile(u"Hazard Rating.png"_s), GetLibraryBackupFolder() + u"/Foreign/"_s + file));
    CLibraryTransferDlg dialog(650, true);
    dialog.show();
    WaitForLists(&dialog);
    auto *run = FindControl<QPushButton>(&dialog, CLibraryTransferDlg::IDC_RUN);
    const QString backupName = FindControl<QLineEdit>(&dialog, CLibraryTransferDlg::IDC_BACKUP_NAME)->text();
    run->click();
    const QString backup = GetLibraryBackupFolder() + u'/' + backupName;
    ASSERT_EQ(QDir(backup).entryList(QDir::Files),
        (QStringList{u"Hazard Rating.png"_s, u"Hazard Rating.rmd"_s, u"Press.qvd"_s, u"Saw.qvd"_s}));

    FindControl<QRadioButton>(&dialog, CLibraryTransferDlg::IDC_EXISTING_BACKUP)->click();
    auto *folders = FindControl<CImageComboBox>(&dialog, CLibraryTransferDlg::IDC_BACKUP_FOLDERS);
    auto *remove = FindControl<QPushButton>(&dialog, CLibraryTransferDlg::IDC_DELETE_BACKUP);
    m_prompt->ClearShown();
    folders->setCurrentIndex(folders->findText(u"Foreign"_s));
    remove->click();
    EXPECT_EQ(Messages(), QStringList{LoadResString(776)}) << "a picture of no system is no library file";
    EXPECT_TRUE(QFileInfo::exists(GetLibraryBackupFolder() + u"/Foreign/Notes.png"_s));

    m_prompt->ClearShown();
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    folders->setCurrentIndex(folders->findText(backupName));
    remove->click();
    EXPECT_EQ(Messages(), QStringList{LoadResString(774)});
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(folders->findText(backupName), -1);
}
