#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "library/LibraryTransfer.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/ProfileFile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ListCtrlOD.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What another process may put in the shared folder in place of a listed checklist.
struct SReplacement
{
    const char *name; // of the test
    const char *what;
    std::function<bool(const QString &path, const QString &outside)> make;
};
void PrintTo(const SReplacement &replacement, std::ostream *os)
{
    *os << replacement.what;
}

const SReplacement kReplacements[] = {
    {"Link",
        "a link to a checklist outside the shared folder",
        [](const QString &path, const QString &outside) { return QFile::remove(path) && QFile::link(outside, path); }},
    {"Fifo",
        "a FIFO",
        [](const QString &path, const QString &) {
            return QFile::remove(path) && mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        }},
    {"BeyondSizeLimit",
        "a file beyond the size limit",
        [](const QString &path, const QString &) { return QFile::resize(path, CProfileFile::MAX_FILE_SIZE + 1); }},
};

class DownloadView : public LibraryTest, public testing::WithParamInterface<SReplacement>
{
};

// View in the Download dialog reads the shared library's checklist as a download reads it: an entry
// that is no longer a regular file of a sane size when View is pressed is refused with the reason,
// and no viewer opens.
TEST_P(DownloadView, RefusesAnEntryThatIsNotARegularFileAnyMore)
{
    QTemporaryDir shared;
    QTemporaryDir elsewhere;
    const QByteArray checklist = Crlf("[General]\nDescription=Saws\n");
    for (const QString &path : {shared.filePath(u"Saw.qvd"_s), elsewhere.filePath(u"Outside.qvd"_s)}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(checklist) == checklist.size());
    }

    CLibraryTransferDlg dialog(GetTransferTemplate(LibraryTransferOp::DOWNLOAD), true);
    dialog.SetSharedLibrary(shared.path(), [](int) { return true; });
    bool viewerShown = false;
    OnNextModal<CLibraryTransferDlg>([&](CLibraryTransferDlg *transfer) {
        auto *list = FindControl<CEmptyTextListCtrl>(transfer, CLibraryTransferDlg::IDC_CHECKLISTS);
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->GetItemCount() == 1; }, 2000));
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_TRUE(GetParam().make(shared.filePath(u"Saw.qvd"_s), elsewhere.filePath(u"Outside.qvd"_s)));
        // A viewer that opens all the same is noted and closed, so that the test goes on.
        QTimer::singleShot(0, [&viewerShown] {
            if (auto *viewer = qobject_cast<CViewChecklistDlg *>(QApplication::activeModalWidget())) {
                viewerShown = true;
                viewer->reject();
            }
        });
        FindControl<QPushButton>(transfer, CLibraryTransferDlg::IDC_VIEW)->click();
        transfer->reject();
    });
    dialog.exec();

    EXPECT_FALSE(viewerShown);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown().front().text.contains(u"Saw"_s))
        << m_prompt->GetShown().front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replacements, DownloadView, testing::ValuesIn(kReplacements), [](const auto &info) {
    return std::string(info.param.name);
});

} // namespace
