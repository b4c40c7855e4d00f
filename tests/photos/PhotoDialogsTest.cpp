#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/document/FileAttachments.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "photos/LargeFileSizeDlg.h"
#include "photos/PhotoActions.h"
#include "photos/PhotoCanvas.h"
#include "photos/PhotoManagementDlg.h"
#include "photos/PhotoViewDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Help services that record the files handed to the shell.
class CShellRecorder final : public IHelpServices
{
public:
    CShellRecorder() { m_previous = InstallHelpServices(this); }
    ~CShellRecorder() override { InstallHelpServices(m_previous); }
    bool OpenTopic(unsigned) override { return false; }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &target) override
    {
        opened << target;
        return true;
    }
    QStringList opened;

private:
    IHelpServices *m_previous;
};

// The machinery analysis with its attachments, and pictures to add as photos.
class PhotoDialogs : public WorkspaceTest
{
protected:
    PhotoDialogs()
        : analysis(MachineryAnalysis())
    {
        ForEachHazard(*analysis, [this](CHazardInfo &hazard) { hazards << &hazard; });
    }

    // A JPEG picture of the given size; its path.
    QString Picture(const QString &name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }
    CPhotoSetInfo &SetWithPhotos(const QStringList &files)
    {
        CPhotoSetInfo *set = analysis->GetPhotoSets().AddNew(nullptr);
        EXPECT_EQ(AddPhotosToSet(*set, files, attachments).added, files.size());
        return *set;
    }
    template <typename T>
    static T *Control(QWidget *dialog, int id)
    {
        T *control = FindControl<T>(dialog, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static QStringList EnabledButtons(QWidget *dialog)
    {
        QStringList enabled;
        for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isEnabled() && button->isVisible())
                enabled << button->text();
        }
        enabled.sort();
        return enabled;
    }

    QTemporaryDir dir;
    std::unique_ptr<CAnalysisInfo> analysis;
    QList<CHazardInfo *> hazards;
    CFileAttachments attachments;
};

} // namespace

// With no sets only Create New and Close act; a new set is named, typed over and keeps its place by
// name; closing returns the set current then.
TEST_F(PhotoDialogs, ManagementCreatesAndRenamesSets)
{
    OnNextModal<CPhotoManagementDlg>([this](CPhotoManagementDlg *dialog) {
        EXPECT_EQ(EnabledButtons(dialog), (QStringList{u"&Close"_s, u"Create &New"_s}));
        EXPECT_EQ(dialog->GetCanvas().GetText(), LoadResString(63404));
        EXPECT_EQ(Control<QLabel>(dialog, CPhotoManagementDlg::IDC_COUNTER)->text(), u"0/0"_s);
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_CREATE)->click();
        auto *name = Control<QLineEdit>(dialog, CPhotoManagementDlg::IDC_NAME);
        EXPECT_EQ(name->text(), u"PhotoSet-01"_s);
        EXPECT_TRUE(name->hasSelectedText());
        EXPECT_EQ(dialog->GetCanvas().GetText(), LoadResString(63405));
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_CREATE)->click();
        // The second set, renamed, moves before the first by name and stays chosen.
        QTest::keyClicks(name, u"Aardvark"_s);
        auto *list = Control<CEmptyTextListCtrl>(dialog, CPhotoManagementDlg::IDC_SETS);
        EXPECT_EQ(list->GetItemText(0, 0), u"Aardvark"_s);
        EXPECT_EQ(list->GetNextSelectedItem(), 0);
        QTest::keyClicks(Control<QLineEdit>(dialog, CPhotoManagementDlg::IDC_DESCRIPTION), u"Die area"_s);
        EXPECT_EQ(list->GetItemText(0, 1), u"Die area"_s);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    CPhotoManagementDlg dialog(*analysis, attachments);
    const qint32 id = dialog.Run();
    ASSERT_EQ(analysis->GetPhotoSets().GetSize(), 2);
    const CPhotoSetInfo *chosen = analysis->GetPhotoSets().FindObjectById(id);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), u"Aardvark"_s);
    EXPECT_EQ(chosen->GetDescription(), u"Die area"_s);
}

// Photos are browsed with wrap-around; a set of one photo does not move; a photo and a set are
// deleted only after Yes, and deleting a set lets go of every hazard that used it.
TEST_F(PhotoDialogs, ManagementBrowsesAndDeletesPhotosAndSets)
{
    CPhotoSetInfo &set = SetWithPhotos({Picture(u"a.jpg"_s, 64, 32), Picture(u"b.jpg"_s, 32, 64)});
    set.SetName(u"Press"_s);
    for (CHazardInfo *hazard : hazards)
        AssignPhotoSet(analysis->GetPhotoSets(), hazard->m_photos, set.GetId());
    ASSERT_EQ(hazards.size(), 2);
    CShellRecorder shell;
    m_prompt->QueueAnswer(PromptButtons::IDYES); // the first photo
    m_prompt->QueueAnswer(PromptButtons::IDNO); // the set: not yet
    m_prompt->QueueAnswer(PromptButtons::IDYES); // the set
    OnNextModal<CPhotoManagementDlg>([this, &shell](CPhotoManagementDlg *dialog) {
        auto *counter = Control<QLabel>(dialog, CPhotoManagementDlg::IDC_COUNTER);
        EXPECT_EQ(counter->text(), u"1/2"_s);
        EXPECT_EQ(dialog->GetCanvas().GetPicture().size(), QSize(64, 32));
        EXPECT_EQ(Control<CHyperLink>(dialog, CPhotoManagementDlg::IDC_LINK)->text(),
            u"2 associated hazards (click to view)"_s);
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_PREVIOUS)->click();
        EXPECT_EQ(counter->text(), u"2/2"_s);
        EXPECT_EQ(dialog->GetCanvas().GetPicture().size(), QSize(32, 64));
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_NEXT)->click();
        EXPECT_EQ(counter->text(), u"1/2"_s);
        // Edit hands the photo's copy to the shell's checked opener.
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_EDIT)->click();
        EXPECT_EQ(shell.opened, QStringList{attachments.GetAttachmentFile(GetPictureName(1))});

        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_DELETE_PHOTO)->click();
        EXPECT_EQ(counter->text(), u"1/1"_s);
        EXPECT_EQ(dialog->GetCanvas().GetPicture().size(), QSize(32, 64));
        EXPECT_FALSE(Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_NEXT)->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_PREVIOUS)->isEnabled());

        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_DELETE_SET)->click();
        EXPECT_NE(dialog->GetCurrentSet(), nullptr);
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_DELETE_SET)->click();
        EXPECT_EQ(dialog->GetCurrentSet(), nullptr);
        EXPECT_EQ(EnabledButtons(dialog), (QStringList{u"&Close"_s, u"Create &New"_s}));
        Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_CLOSE)->click();
    });
    CPhotoManagementDlg dialog(*analysis, attachments);
    EXPECT_EQ(dialog.Run(u"press"_s), 0);
    EXPECT_EQ(Shown(),
        (QStringList{u"Are you sure you want to delete the selected photo?"_s,
            u"Are you sure you want to delete the selected photo set?"_s,
            u"Are you sure you want to delete the selected photo set?"_s}));
    EXPECT_EQ(analysis->GetPhotoSets().GetSize(), 0);
    for (const CHazardInfo *hazard : hazards)
        EXPECT_EQ(hazard->m_photos.GetId(), 0);
    EXPECT_EQ(attachments.GetCount(), 0);
}

// Closing the dialog gives every hazard that uses a set a copy of the set as it is then.
TEST_F(PhotoDialogs, ClosingManagementUpdatesTheHazardsCopies)
{
    CPhotoSetInfo &set = SetWithPhotos({Picture(u"a.jpg"_s, 10, 10)});
    AssignPhotoSet(analysis->GetPhotoSets(), hazards[0]->m_photos, set.GetId());
    OnNextModal<CPhotoManagementDlg>([](CPhotoManagementDlg *dialog) {
        auto *name = Control<QLineEdit>(dialog, CPhotoManagementDlg::IDC_NAME);
        name->selectAll();
        QTest::keyClicks(name, u"Guarding"_s);
        dialog->reject();
    });
    CPhotoManagementDlg dialog(*analysis, attachments);
    EXPECT_EQ(dialog.Run(), set.GetId());
    EXPECT_EQ(hazards[0]->m_photos.GetName(), u"Guarding"_s);
    EXPECT_EQ(hazards[0]->m_photos.GetPhotoIds(), QList<quint32>{1});
}

// The link asks to see the set's hazards and closes the dialog.
TEST_F(PhotoDialogs, TheLinkAsksForTheSetsHazards)
{
    CPhotoSetInfo &set = SetWithPhotos({});
    AssignPhotoSet(analysis->GetPhotoSets(), hazards[1]->m_photos, set.GetId());
    qint32 shown = 0;
    OnNextModal<CPhotoManagementDlg>([](CPhotoManagementDlg *dialog) {
        auto *link = Control<CHyperLink>(dialog, CPhotoManagementDlg::IDC_LINK);
        EXPECT_EQ(link->text(), u"1 associated hazard (click to view)"_s);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    });
    EXPECT_TRUE(
        WorkWithHazardPhotos(*analysis, *hazards[1], attachments, nullptr, [&shown](qint32 setId) { shown = setId; }));
    EXPECT_EQ(shown, set.GetId());
}

// Set names may repeat (a set is renamed freely): a hazard's photos open on the hazard's own set, and
// opening and closing the dialog leaves the hazard with that set.
TEST_F(PhotoDialogs, AHazardsPhotosOpenOnItsOwnSetWhateverItsName)
{
    CPhotoSetInfo &first = SetWithPhotos({Picture(u"a.jpg"_s, 64, 32)});
    CPhotoSetInfo &second = SetWithPhotos({Picture(u"b.jpg"_s, 32, 64), Picture(u"c.jpg"_s, 16, 16)});
    first.SetName(u"Press"_s);
    second.SetName(u"press"_s);
    ASSERT_TRUE(AssignPhotoSet(analysis->GetPhotoSets(), hazards[0]->m_photos, second.GetId()));
    qint32 shownId = 0;
    QString counter;
    OnNextModal<CPhotoManagementDlg>([&](CPhotoManagementDlg *dialog) {
        shownId = dialog->GetCurrentSet() ? dialog->GetCurrentSet()->GetId() : 0;
        counter = Control<QLabel>(dialog, CPhotoManagementDlg::IDC_COUNTER)->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    WorkWithHazardPhotos(*analysis, *hazards[0], attachments, nullptr, {});
    EXPECT_EQ(shownId, second.GetId());
    EXPECT_EQ(counter, u"1/2"_s);
    EXPECT_EQ(hazards[0]->m_photos.GetId(), second.GetId());
    EXPECT_EQ(hazards[0]->m_photos.GetPhotoIds(), second.GetPhotoIds());
}

// The view shows the set from the photo asked for, wraps, and names a picture it cannot read.
TEST_F(PhotoDialogs, ViewBrowsesTheSet)
{
    CPhotoSetInfo &set = SetWithPhotos({Picture(u"a.jpg"_s, 64, 32), Picture(u"b.jpg"_s, 32, 64)});
    set.GetPhotoIds() << 5000; // a number no photo has
    set.SetName(u"Press <b>guard</b>"_s);
    CPhotoViewDlg view(set, 1, nullptr, attachments);
    view.show();
    EXPECT_EQ(view.windowTitle(), u"Press <b>guard</b>"_s);
    auto *counter = Control<QLabel>(&view, CPhotoViewDlg::IDC_COUNTER);
    EXPECT_EQ(counter->text(), u"2/3"_s);
    EXPECT_EQ(view.GetCanvas().GetPicture().size(), QSize(32, 64));
    Control<QPushButton>(&view, CPhotoViewDlg::IDC_NEXT)->click();
    EXPECT_EQ(counter->text(), u"3/3"_s);
    EXPECT_TRUE(view.GetCanvas().GetPicture().isNull());
    EXPECT_EQ(view.GetCanvas().GetText(), LoadResString(63407));
    Control<QPushButton>(&view, CPhotoViewDlg::IDC_NEXT)->click();
    EXPECT_EQ(counter->text(), u"1/3"_s);
    // The picture keeps its proportions within the canvas as the window grows.
    view.resize(view.size() * 2);
    QCoreApplication::processEvents();
    const QRect drawn = view.GetCanvas().GetPictureRect();
    EXPECT_EQ(drawn.width(), 2 * drawn.height());
}

// View Photos says why it shows nothing: no set (also one the list no longer has), or no photos.
TEST_F(PhotoDialogs, ViewingWithoutPhotosSaysWhy)
{
    hazards[0]->m_photos.SetId(42);
    ViewHazardPhotos(*analysis, *hazards[0], attachments, nullptr);
    CPhotoSetInfo &set = SetWithPhotos({});
    AssignPhotoSet(analysis->GetPhotoSets(), hazards[0]->m_photos, set.GetId());
    ViewHazardPhotos(*analysis, *hazards[0], attachments, nullptr);
    EXPECT_EQ(Shown(),
        (QStringList{u"There is no photo set associated with this hazard."_s,
            u"The photo set associated with this hazard contains no photos."_s}));
}

// Past the photo count the large-file alert asks first: Cancel adds nothing and opens no file dialog,
// and an unchecked box switches the alert off for next time.
TEST_F(PhotoDialogs, TheLargeFileAlertComesFirstAndItsCancelAddsNothing)
{
    const int none = 0;
    GetSettingsStore().SetValue(96, &none, nullptr);
    SetWithPhotos({Picture(u"a.jpg"_s, 10, 10)});
    OnNextModal<CLargeFileSizeDlg>([](CLargeFileSizeDlg *alert) {
        auto *always = Control<QCheckBox>(alert, CLargeFileSizeDlg::IDC_ALWAYS_SHOW);
        EXPECT_TRUE(always->isChecked());
        always->click();
        alert->reject();
    });
    EXPECT_FALSE(AddHazardPhotos(*analysis, *hazards[0], attachments, nullptr));
    EXPECT_EQ(hazards[0]->m_photos.GetId(), 0);
    EXPECT_EQ(analysis->GetPhotoSets().GetPhotoCount(), 1);
    EXPECT_EQ(GetSettingsStore().GetNumber(98), 0);
}

// Photos chosen in the file dialog from a folder whose path is longer than 260 characters are added
// whole, two at a time, to a new set of the hazard.
TEST_F(PhotoDialogs, PhotosFromDeepFoldersAreAddedWhole)
{
    const QString deep = dir.filePath(QString(120, u'd') + u'/' + QString(120, u'e') + u'/' + QString(40, u'f'));
    ASSERT_TRUE(QDir().mkpath(deep));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(deep + u"/left.jpg"_s, "JPG"));
    ASSERT_TRUE(picture.save(deep + u"/right.jpg"_s, "JPG"));
    ASSERT_GT((deep + u"/left.jpg"_s).size(), 260);
    OnNextModal<QFileDialog>([deep](QFileDialog *files) {
        files->setDirectory(deep);
        auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setText(u"\"left.jpg\" \"right.jpg\""_s);
        static_cast<QDialog *>(files)->accept();
    });
    EXPECT_TRUE(AddHazardPhotos(*analysis, *hazards[0], attachments, nullptr));
    const CPhotoSetInfo *set = FindHazardPhotoSet(analysis->GetPhotoSets(), hazards[0]->m_photos);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPhotoIds(), (QList<quint32>{1, 2}));
    EXPECT_TRUE(Shown().isEmpty());
    for (int n : {1, 2}) {
        QImage stored(attachments.GetAttachmentFile(GetPictureName(n)));
        EXPECT_EQ(stored.size(), QSize(20, 10)) << n;
    }
}

// Diagnostics mode shows the current set's id and the attachment name of the photo on view, following
// the photo; without it neither shows.
TEST_F(PhotoDialogs, DiagnosticsModeShowsTheSetIdAndThePicturesAttachmentName)
{
    CPhotoSetInfo &set = SetWithPhotos({Picture(u"a.jpg"_s, 16, 16), Picture(u"b.jpg"_s, 16, 16)});
    for (const bool diagnostics : {false, true}) {
        SCOPED_TRACE(diagnostics);
        OnNextModal<CPhotoManagementDlg>([&set, diagnostics](CPhotoManagementDlg *dialog) {
            auto *id = Control<QLineEdit>(dialog, CPhotoManagementDlg::IDC_SET_ID);
            auto *name = Control<QLabel>(dialog, CPhotoManagementDlg::IDC_PICTURE_NAME);
            EXPECT_EQ(id->isVisible(), diagnostics);
            EXPECT_EQ(name->isVisible(), diagnostics);
            if (diagnostics) {
                EXPECT_EQ(id->text(), QString::number(set.GetId()));
                EXPECT_TRUE(id->isReadOnly());
                EXPECT_EQ(name->text(), GetPictureName(int(set.GetPhotoIds().at(0))));
                Control<QPushButton>(dialog, CPhotoManagementDlg::IDC_NEXT)->click();
                EXPECT_EQ(name->text(), GetPictureName(int(set.GetPhotoIds().at(1))));
            }
            dialog->reject();
        });
        CPhotoManagementDlg dialog(*analysis, attachments);
        dialog.SetDiagnostics(diagnostics);
        dialog.Run();
    }
}
