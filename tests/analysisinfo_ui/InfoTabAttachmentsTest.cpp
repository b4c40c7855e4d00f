#include "analysisinfo/InfoTabAttachments.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "analysisinfo/AttachmentsModel.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpServices.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// Help services whose shell opens what it is allowed to and records what it was asked.
class CRecordingShell final : public IHelpServices
{
public:
    // Construction makes this object the current help services and keeps those it displaced; the
    // destructor puts them back. Nested instances therefore have to end in the reverse order of
    // their creation.
    CRecordingShell()
        : m_previous(InstallHelpServices(this))
    {
    }
    ~CRecordingShell() override { InstallHelpServices(m_previous); }

    // The services these tests do not look at refuse or return nothing.
    bool OpenTopic(unsigned) override { return false; }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &target) override
    {
        // Recorded before the answer is given, so a refused request is listed as well.
        opened << target;
        return opens;
    }

    // Set to false to play a system with no application for the document.
    bool opens = true;
    QStringList opened;

private:
    // Not owned; put back on destruction.
    IHelpServices *m_previous;
};

// Members are built in the order they are declared and destroyed in reverse. The document comes
// last, so it is created once the folder, settings, prompt, scripted dialogs and shell are in
// place, and is gone before any of them.
class InfoTabAttachmentsTest : public testing::Test
{
protected:
    // EXPECT because the fatal ASSERT macros return from the function they stand in, which a
    // constructor does not allow.
    InfoTabAttachmentsTest() { EXPECT_TRUE(m_doc.OnNewDocument()); }

    // The file is closed, and so flushed, when the local QFile goes out of scope; the returned
    // path therefore leads to the complete content. A second call with the same name overwrites
    // the first file.
    QString MakeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    // The default content is one byte, so an attachment made without data is listed as 1KB.
    // Passing {} for data gives an empty file, not the default.
    void Attach(const QString &name, const QByteArray &data = "x", bool cover = false)
    {
        ASSERT_TRUE(m_doc.AddAttachment(MakeFile(name, data), true, name, cover));
    }
    // The tab as the sheet shows it.
    std::unique_ptr<CInfoTabAttachments> MakeTab(bool hidePhotos = true)
    {
        auto tab = std::make_unique<CInfoTabAttachments>(&m_doc, hidePhotos);
        // No sheet holds the tab here, so the test does the initialization itself before it looks
        // for controls.
        tab->EnsureInitialized();
        return tab;
    }
    // Reads the display texts from the model, top row first, so the result does not depend on
    // which of the views is showing.
    static QStringList Column(const CInfoTabAttachments &tab, int column)
    {
        QStringList texts;
        const CAttachmentsModel &model = *tab.GetModel();
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
    static QPushButton *Button(CInfoTabAttachments &tab, int id) { return FindControl<QPushButton>(&tab, id); }

    QTemporaryDir m_dir;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedScriptedDocViewUi m_ui;
    CRecordingShell m_shell;
    CQuillestraDoc m_doc;
};

} // namespace

TEST_F(InfoTabAttachmentsTest, ListsNamesSizesAndCoverInOneModelForAllThreeViews)
{
    // The four sizes sit on the edges of the rounding, which goes up to whole units of 1024 bytes:
    // 0 gives 0KB, 1 gives 1KB, 1024 still gives 1KB and 1025 gives 2KB.
    Attach(u"empty.txt"_s, {});
    Attach(u"one.pdf"_s, "1");
    Attach(u"form.doc"_s, QByteArray(1024, 'k'), true);
    Attach(u"drawing.DWG"_s, QByteArray(1025, 'k'));
    auto tab = MakeTab();
    // Watches the model for as long as it lives and logs broken model rules as warnings instead of
    // ending the program.
    QAbstractItemModelTester tester(tab->GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);

    // Rows keep the order of attaching, the extension keeps its case and the cover is marked by a
    // suffix in the name column.
    EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME),
        QStringList({u"empty.txt"_s, u"one.pdf"_s, u"form.doc [Cover]"_s, u"drawing.DWG"_s}));
    EXPECT_EQ(Column(*tab, CAttachmentsModel::SIZE), QStringList({u"0KB"_s, u"1KB"_s, u"1KB"_s, u"2KB"_s}));
    // A null QString equals an empty one, so this catches a row whose date is blank in either way.
    EXPECT_FALSE(Column(*tab, CAttachmentsModel::DATE).contains(QString()));
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(tab->GetModel()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << row;

    // Details first with the first row selected; the other views show the same model and selection.
    auto *view = FindControl<QComboBox>(tab.get(), CInfoTabAttachments::IDC_VIEW);
    auto *views = FindControl<QStackedWidget>(tab.get(), CInfoTabAttachments::IDC_LIST);
    ASSERT_TRUE(view && views);
    EXPECT_EQ(view->currentIndex(), CInfoTabAttachments::DETAILS);
    EXPECT_EQ(tab->GetSelectedAttachment(), 0);
    // DETAILS is the starting style and comes last, so the loop also covers the way back to it.
    for (int style : {CInfoTabAttachments::ICONS, CInfoTabAttachments::LIST, CInfoTabAttachments::DETAILS}) {
        view->setCurrentIndex(style);
        EXPECT_EQ(views->currentWidget(), tab->GetCurrentView());
        EXPECT_EQ(tab->GetCurrentView()->model(), tab->GetModel());
        // With one selection model behind all views, a row chosen in one of them stays chosen
        // after a switch.
        EXPECT_EQ(tab->GetCurrentView()->selectionModel(), tab->GetSelectionModel());
    }
}

TEST_F(InfoTabAttachmentsTest, PhotosAreHiddenUnlessAskedForAndButtonsFollowTheSelection)
{
    Attach(u"notes.txt"_s);
    // The name is what makes this attachment count as a photo: its content is the same single byte
    // as that of the notes.
    Attach(m_doc.GetPictureName(1));
    EXPECT_EQ(Column(*MakeTab(true), CAttachmentsModel::NAME), QStringList({u"notes.txt"_s}));
    EXPECT_EQ(Column(*MakeTab(false), CAttachmentsModel::NAME), QStringList({u"notes.txt"_s, m_doc.GetPictureName(1)}));

    auto tab = MakeTab();
    // A tab opens with its first row selected, so the three commands are available at once.
    for (int id : {CInfoTabAttachments::IDC_OPEN, CInfoTabAttachments::IDC_SAVE, CInfoTabAttachments::IDC_REMOVE})
        EXPECT_TRUE(Button(*tab, id)->isEnabled()) << id;
    // Row -1 selects nothing.
    tab->SelectRow(-1);
    for (int id : {CInfoTabAttachments::IDC_OPEN, CInfoTabAttachments::IDC_SAVE, CInfoTabAttachments::IDC_REMOVE})
        EXPECT_FALSE(Button(*tab, id)->isEnabled()) << id;
    EXPECT_TRUE(Button(*tab, CInfoTabAttachments::IDC_ADD_FROM_FORM)->isEnabled()) << "needs no selection";

    // A click on a row selects it after making it current: the buttons follow the click.
    tab->show();
    // The click needs a window on the screen with its rows laid out; before that visualRect has no
    // dependable place to give.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    QAbstractItemView *list = tab->GetCurrentView();
    // The selection was emptied above, so row 0 being selected afterwards comes from following the
    // click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(tab->GetModel()->index(0, 0)).center());
    EXPECT_EQ(tab->GetSelectedAttachment(), 0);
    for (int id : {CInfoTabAttachments::IDC_OPEN, CInfoTabAttachments::IDC_SAVE, CInfoTabAttachments::IDC_REMOVE})
        EXPECT_TRUE(Button(*tab, id)->isEnabled()) << id;
}

TEST_F(InfoTabAttachmentsTest, RemoveAsksAndSelectsTheRowThatTookItsPlace)
{
    // The row selected first, the answer to the question, the names that remain and the row that
    // is current afterwards.
    struct Case
    {
        int row;
        int answer;
        QStringList left;
        int selected;
    };
    const Case cases[] = {
        {1, IDYES, {u"a"_s, u"c"_s}, 1}, // a middle row: the next one moves into its place
        {2, IDYES, {u"a"_s, u"b"_s}, 1}, // the last row: the new last row
        {1, IDNO, {u"a"_s, u"b"_s, u"c"_s}, 1},
    };
    for (const Case &c : cases) {
        // One document serves all cases, so each starts by emptying it. Taking index 0 until none
        // is left avoids counting while the indexes shift.
        while (m_doc.GetAttachmentCount() > 0)
            m_doc.RemoveAttachment(0);
        for (const QString &name : {u"a"_s, u"b"_s, u"c"_s})
            Attach(name);
        auto tab = MakeTab();
        tab->SelectRow(c.row);
        m_prompt->QueueAnswer(c.answer);
        Button(*tab, CInfoTabAttachments::IDC_REMOVE)->click();
        // The prompt keeps the questions of earlier cases, hence the last one is read.
        EXPECT_EQ(m_prompt->GetShown().last().text, u"Are you sure you want to remove this attachment?"_s);
        EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME), c.left) << c.row;
        EXPECT_EQ(tab->GetSelectionModel()->currentIndex().row(), c.selected) << c.row;
        // Checks the document itself, so a row that vanished from the list alone would not pass.
        EXPECT_EQ(m_doc.GetAttachmentCount(), c.left.size());
    }
}

TEST_F(InfoTabAttachmentsTest, DroppedFilesAreAskedOneByOneAndCancelStops)
{
    Attach(u"first.txt"_s);
    auto tab = MakeTab();
    const QStringList dropped = {MakeFile(u"yes.txt"_s, "y"),
        MakeFile(u"no.txt"_s, "n"),
        MakeFile(u"yes2.txt"_s, "y"),
        MakeFile(u"after-cancel.txt"_s, "c")};
    // The answers are taken in the order of the files: yes.txt is accepted, no.txt is passed over,
    // yes2.txt is accepted and the question about after-cancel.txt is cancelled.
    for (int answer : {IDYES, IDNO, IDYES, IDCANCEL})
        m_prompt->QueueAnswer(answer);
    tab->AddDroppedFiles(dropped);

    ASSERT_EQ(m_prompt->GetShown().size(), 4);
    // Entry 1 belongs to no.txt, the second file; the question shows the path as it was dropped.
    EXPECT_EQ(m_prompt->GetShown()[1].text,
        u"Are you sure you want to add '%1' as an attachment to this analysis?"_s.arg(dropped[1]));
    EXPECT_EQ(m_prompt->GetShown()[1].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel ends the asking but does not take back the files accepted before it.
    EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME), QStringList({u"first.txt"_s, u"yes.txt"_s, u"yes2.txt"_s}));
    EXPECT_EQ(tab->GetSelectedAttachment(), 2) << "the last one added is selected";
}

TEST_F(InfoTabAttachmentsTest, AFileThatCannotBeAddedIsNamedAndTheOthersAreAdded)
{
    auto tab = MakeTab();
    // The path is made up but no file is written there.
    const QString missing = m_dir.filePath(u"gone.txt"_s);
    m_prompt->QueueAnswer(IDYES);
    m_prompt->QueueAnswer(IDYES);
    tab->AddDroppedFiles({missing, MakeFile(u"here.txt"_s, "h")});

    EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME), QStringList({u"here.txt"_s}));
    // Two questions, one for each file, and then one report once the asking is over.
    ASSERT_EQ(m_prompt->GetShown().size(), 3);
    EXPECT_TRUE(m_prompt->GetShown().last().text.contains(missing)) << m_prompt->GetShown().last().text.toStdString();
    EXPECT_FALSE(m_prompt->GetShown().last().text.contains(u"here.txt"_s));
}

// A FIFO would block the program when read and a device would never end: only regular files are
// attached, a link to one included, and each file left out is named with its reason.
TEST_F(InfoTabAttachmentsTest, OnlyRegularFilesAreAttachedAndEachRefusalSaysWhy)
{
    const QString fifo = m_dir.filePath(u"pipe"_s);
    // encodeName turns the Qt path into the bytes the system call expects.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_dir.filePath(u"folder"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = m_dir.filePath(u"link.txt"_s);
    ASSERT_TRUE(QFile::link(MakeFile(u"target.txt"_s, "linked"), link));
    // Each path that must be turned down, with the reason the report has to give for it.
    const struct
    {
        QString path;
        QString reason;
    } refused[] = {
        {fifo, u"it is not a regular file"_s},
        {u"/dev/null"_s, u"it is not a regular file"_s},
        {folder, u"it is a folder"_s},
        {m_dir.filePath(u"gone.txt"_s), u"it no longer exists"_s},
    };
    // Two rows, so that keeping row 0 can be told from jumping to the last row.
    Attach(u"first.txt"_s);
    Attach(u"second.txt"_s);
    auto tab = MakeTab();
    // Nothing added: the row the user had selected stays selected for the next command.
    tab->GetSelectionModel()->setCurrentIndex(
        tab->GetModel()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_prompt->QueueAnswer(IDYES);
    tab->AddDroppedFiles({fifo});
    EXPECT_EQ(tab->GetSelectedAttachment(), 0);
    // Forgets what the first drop showed, so the count further down starts from zero.
    m_prompt->ClearShown();

    QStringList dropped;
    for (const auto &each : refused) {
        dropped << each.path;
        m_prompt->QueueAnswer(IDYES);
    }
    // The link comes after all the refused paths, which shows that a refusal does not stop the
    // files behind it.
    dropped << link;
    m_prompt->QueueAnswer(IDYES);
    tab->AddDroppedFiles(dropped);

    EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME), QStringList({u"first.txt"_s, u"second.txt"_s, u"link.txt"_s}));
    EXPECT_EQ(Column(*tab, CAttachmentsModel::SIZE), QStringList({u"1KB"_s, u"1KB"_s, u"1KB"_s}));
    EXPECT_EQ(tab->GetSelectedAttachment(), 2) << "the one added";
    // The stored copy holds the six bytes of the target file, so the link was followed and not
    // stored as a link.
    QFile copy(m_doc.GetAttachmentTempPath(2));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "linked");
    // One question for each of the four refused paths, one for the link and one report at the end:
    // six.
    ASSERT_EQ(m_prompt->GetShown().size(), qsizetype(std::size(refused)) + 2);
    const QString report = m_prompt->GetShown().last().text;
    // The report gives each refused file as its path, a colon and the reason.
    for (const auto &each : refused)
        EXPECT_TRUE(report.contains(each.path + u": "_s + each.reason)) << report.toStdString();
    EXPECT_FALSE(report.contains(link)) << report.toStdString();
}

// Save... where nothing can be written says so, with the system's reason, and writes nothing.
TEST_F(InfoTabAttachmentsTest, ASaveThatCannotWriteSaysWhy)
{
    Attach(u"plan.pdf"_s, "plan");
    auto tab = MakeTab();
    const QString target = m_dir.filePath(u"no such folder/plan.pdf"_s);
    // The path the scripted file dialog gives back when the tab asks where to save.
    m_ui.fileNames << target;
    Button(*tab, CInfoTabAttachments::IDC_SAVE)->click();

    // The single box is the error itself: the place comes from the file dialog, not from a prompt.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    const QString text = m_prompt->GetShown()[0].text;
    EXPECT_TRUE(text.startsWith(u"The attachment could not be saved as "_s + QDir::toNativeSeparators(target)))
        << text.toStdString();
    QSaveFile reason(target); // the system's words for a missing folder, in the test's language
    // QSaveFile first writes a temporary file beside its target, so without the folder the open
    // already fails and leaves the reason in errorString.
    ASSERT_FALSE(reason.open(QIODevice::WriteOnly));
    EXPECT_TRUE(text.endsWith(reason.errorString())) << text.toStdString();
    EXPECT_EQ(m_prompt->GetShown()[0].type, MB_OK | MB_ICONERROR);
    // The save must not create the folder to make the path work.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(target).path()));
}

TEST_F(InfoTabAttachmentsTest, OpenGoesToTheShellAndARefusalOffersSaveAs)
{
    Attach(u"plan.xyz"_s, "plan");
    auto tab = MakeTab();
    auto *views = FindControl<QStackedWidget>(tab.get(), CInfoTabAttachments::IDC_LIST);
    ASSERT_NE(views, nullptr);

    // Double-click opens the extracted copy; nothing is asked.
    Q_EMIT tab->GetCurrentView()->doubleClicked(tab->GetModel()->index(0, 0));
    ASSERT_EQ(m_shell.opened.size(), 1);
    // The shell gets the document's extracted copy, not the file the attachment was made from.
    EXPECT_EQ(m_shell.opened[0], m_doc.GetAttachmentTempPath(0));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());

    // A refusing shell leads to the question; Yes saves a copy where the user chooses.
    m_shell.opens = false;
    const QString target = m_dir.filePath(u"saved.xyz"_s);
    // Both the path and the answer are queued before the click, because the question and the file
    // dialog come up while the click is still being handled.
    m_ui.fileNames << target;
    m_prompt->QueueAnswer(IDYES);
    Button(*tab, CInfoTabAttachments::IDC_OPEN)->click();
    // The double-click above showed nothing, so this is the first prompt of the test.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text,
        u"There is no application associated with this document type. Would you like to save this document to disk to be opened manually?"_s);
    EXPECT_EQ(m_prompt->GetShown()[0].type, MB_YESNO | MB_ICONQUESTION);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "plan");

    // No saves nothing.
    m_prompt->QueueAnswer(IDNO);
    Button(*tab, CInfoTabAttachments::IDC_OPEN)->click();
    // The one request is left from the Yes before; after No the file dialog was not asked for
    // again.
    EXPECT_EQ(m_ui.requests.size(), 1);
}

// Add File(s)... names its filter "All Files (*.*)" and takes a file whose name has no dot.
TEST_F(InfoTabAttachmentsTest, AddFilesOffersAllFilesThoseWithoutADotToo)
{
    auto tab = MakeTab();
    const QString path = MakeFile(u"README"_s, "r");
    QStringList shown;
    QStringList patterns;
    // Registered before the click, because the click does not return until the file dialog has
    // closed. If a child is not found, its list stays empty and the comparison below fails.
    OnNextModal<QFileDialog>([&](QFileDialog *dialog) {
        if (auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s)) {
            for (int k = 0; k < types->count(); ++k)
                shown << types->itemText(k);
        }
        // The pattern in force is read from the dialog's file model, as the visible text *.*
        // differs from it: taken literally, *.* would leave out README.
        if (auto *model = dialog->findChild<QFileSystemModel *>())
            patterns = model->nameFilters();
        dialog->setDirectory(m_dir.path());
        dialog->selectFile(path);
        // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so
        // the file dialog's own accept still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    Button(*tab, 1291)->click();

    EXPECT_EQ(shown, QStringList{u"All Files (*.*)"_s});
    EXPECT_EQ(patterns, QStringList{u"*"_s});
    EXPECT_EQ(Column(*tab, CAttachmentsModel::NAME), QStringList{u"README"_s});
}
