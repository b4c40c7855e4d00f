/*
 * Drives the real folder browser from inside its own modal loop. Each test queues a step with
 * WhenOpen, then calls DoModal, which blocks until that step has accepted or rejected the browser.
 * Values the step captures by reference are therefore checked after DoModal returns. The fixture
 * supplies a temporary folder holding one subfolder and one file, so that a valid choice, a file
 * and a missing name can be told apart.
 */
#include "ui/FolderDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the refused names instead of beeping.
class CCountingFolderDialog : public CFolderDialog
{
public:
    using CFolderDialog::CFolderDialog;
    int refused = 0;

protected:
    int OnValidateFailed(const QString &typedName) override
    {
        // Counts first, then lets the base class decide, so the browser reacts just as it does
        // without the counter.
        ++refused;
        return CFolderDialog::OnValidateFailed(typedName);
    }
};

// A folder with a subfolder "Sub" and a file "note.txt".
class FolderDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkdir(u"Sub"_s));
        QFile file(m_root.filePath(u"note.txt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Paths are compared as text, so the expected one needs the same separators as GetFolderPath
    // returns.
    QString Sub() const { return QDir::toNativeSeparators(m_root.filePath(u"Sub"_s)); }

    // Runs step on the open browser once it is shown.
    static void WhenOpen(std::function<void(QFileDialog *)> step)
    {
        // The timer fires once an event loop runs, which is inside DoModal; WhenOpen must
        // therefore come before it. The step is copied because the parameter is gone by then.
        QTimer::singleShot(0, [step] {
            QFileDialog *browser = nullptr;
            QTest::qWaitFor([&] { return (browser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); });
            step(browser);
        });
    }

    QTemporaryDir m_root;
};

} // namespace

TEST_F(FolderDialogTest, TheInitialFolderIsSelectedAndComesBackOnOk)
{
    CCountingFolderDialog dialog(u"Choose a folder"_s, Sub(), nullptr, CFolderDialog::BIF_STATUSTEXT);
    QStringList selected;
    WhenOpen([&](QFileDialog *browser) {
        selected = browser->selectedFiles();
        // accept is protected in QFileDialog but public in QDialog; the virtual call still reaches
        // the browser's own version.
        static_cast<QDialog *>(browser)->accept();
    });
    EXPECT_EQ(dialog.DoModal(), CFolderDialog::IDOK);
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(QDir::toNativeSeparators(selected.first()), Sub());
    EXPECT_EQ(dialog.GetFolderPath(), Sub());
}

TEST_F(FolderDialogTest, ANameThatIsNoFolderBeepsAndKeepsItOpen)
{
    CCountingFolderDialog dialog(u"Choose a folder"_s, Sub(), nullptr, CFolderDialog::BIF_VALIDATE);
    bool stayedOpen = false;
    WhenOpen([&](QFileDialog *browser) {
        browser->setDirectory(m_root.path());
        // One name exists but is a file, the other does not exist; each is refused once, hence the
        // count of 2 below.
        for (const QString &name : {u"note.txt"_s, u"missing"_s}) {
            browser->selectFile(name);
            if (auto *edit = browser->findChild<QLineEdit *>(u"fileNameEdit"_s))
                edit->setText(name);
            static_cast<QDialog *>(browser)->accept();
        }
        // Read before reject, which hides the browser.
        stayedOpen = browser->isVisible();
        browser->reject();
    });
    EXPECT_EQ(dialog.DoModal(), CFolderDialog::IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.refused, 2);
    EXPECT_TRUE(dialog.GetFolderPath().isEmpty());
}

TEST_F(FolderDialogTest, TheStatusLineShowsTheSelectionOnlyWhenAskedFor)
{
    for (const unsigned flags : {CFolderDialog::BIF_STATUSTEXT, 0u}) {
        CFolderDialog dialog(u"Choose a folder"_s, m_root.path(), nullptr, flags);
        bool hasStatus = false;
        QString status;
        WhenOpen([&](QFileDialog *browser) {
            auto *label = browser->findChild<QLabel *>(u"statusText"_s);
            hasStatus = label != nullptr;
            browser->setDirectory(m_root.path());
            browser->selectFile(u"Sub"_s);
            // Emitted by hand, so the check does not depend on selectFile raising the signal.
            Q_EMIT browser->currentChanged(m_root.filePath(u"Sub"_s));
            if (label)
                status = label->text();
            browser->reject();
        });
        EXPECT_EQ(dialog.DoModal(), CFolderDialog::IDCANCEL);
        EXPECT_EQ(hasStatus, flags != 0);
        if (flags)
            EXPECT_EQ(status, Sub());
    }
}
