#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HyperLink.h"
#include "update/ui/UpdateHistoryDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kReleaseNotes = u"https://updates.example/releasenotes.html"_s;

class UpdateHistoryDlg : public testing::Test
{
protected:
    void InstallFixtureLog()
    {
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUILL_FIXTURES_DIR "/update/two-runs-History.log"), m_updates.filePath(u"History.log"_s)));
    }

    static QStringList Row(const CEmptyTextListCtrl &list, int row)
    {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts.append(list.GetItemText(row, column));
        return texts;
    }

    QTemporaryDir m_updates;
};

} // namespace

TEST_F(UpdateHistoryDlg, ListsTheRunsOfTheLogAndFiltersThem)
{
    InstallFixtureLog();
    CUpdateHistoryDlg dialog(m_updates.path(), kReleaseNotes);
    dialog.show();
    CEmptyTextListCtrl &list = dialog.GetList();
    QAbstractItemModelTester tester(list.GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    auto *views = FindControl<QComboBox>(&dialog, CUpdateHistoryDlg::IDC_VIEWS);
    ASSERT_TRUE(views);

    // It opens on the successful runs; the newest run failed, so no row is selected.
    EXPECT_EQ(views->currentText(), u"Show Updates That Completed Successfully"_s);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(Row(list, 0),
        (QStringList{u"3/2/2026 09:14"_s, u"9.1.1"_s, u"9.1.0"_s, u"9.1.0.0"_s, u"Completed Successfully"_s}));
    EXPECT_EQ(list.GetSelectedCount(), 0);

    // Chosen with the keyboard as a user would: both runs, newest first and selected.
    views->setFocus();
    QTest::keyClick(views, Qt::Key_Up);
    EXPECT_EQ(views->currentText(), u"Show All Updates"_s);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Row(list, 0),
        (QStringList{u"6/18/2026 16:40"_s, u"9.1.2"_s, u"9.1.1"_s, u"9.1.1.0"_s, u"Completed In Error (-8)"_s}));
    EXPECT_EQ(list.GetItemText(1, 0), u"3/2/2026 09:14"_s);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(list.GetFocusedItem(), 0);

    views->setCurrentIndex(2);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 4), u"Completed In Error (-8)"_s);

    // The date column is the widest; the result column takes what is left.
    const QHeaderView *header = list.header();
    EXPECT_GT(header->sectionSize(0), header->sectionSize(4) / 2);
    EXPECT_EQ(header->sectionSize(1), header->sectionSize(3));
    EXPECT_EQ(header->sectionSize(2), header->sectionSize(3));

    auto *link = FindControl<CHyperLink>(&dialog, CUpdateHistoryDlg::IDC_RELEASE_NOTES);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetURL(), kReleaseNotes);
    EXPECT_TRUE(link->openWithShell);
}

TEST_F(UpdateHistoryDlg, WithoutHistoryLogTheListIsEmptyAndCloseEnds)
{
    CUpdateHistoryDlg dialog(m_updates.path(), kReleaseNotes);
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
        EXPECT_EQ(dialog.GetList().emptyText, u"There are no items to display."_s);
        auto *close = FindControl<QPushButton>(&dialog, CUpdateHistoryDlg::IDC_CLOSE);
        if (!close) {
            ADD_FAILURE() << "no Close button";
            return dialog.accept();
        }
        QTest::mouseClick(close, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
