#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/services/ScriptedPrompt.h"
#include "library/DynamicChecklist.h"
#include "photos/PhotoCanvas.h"
#include "photos/PhotoViewDlg.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TimedTyping.h"
#include "tests/support/TypeText.h"
#include "tests/workspace/HazardsPaneFixture.h"
#include "ui/InPlaceEditors.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/TipListCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/dialogs/EditCausesDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class HazardCells : public HazardsPaneTest
{
protected:
    // Clicks a cell as the user does; the editor it opens, once open.
    template <typename T>
    T *ClickCell(int row, int column, int id)
    {
        const QRect cell = list->visualRect(list->GetModel()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        T *editor = nullptr;
        (void)QTest::qWaitFor(
            [this, id, &editor] {
                // An editor that ended is hidden until it is deleted.
                editor = FindControl<T>(list->viewport(), id);
                return editor && editor->isVisible();
            },
            500);
        return editor && editor->isVisible() ? editor : nullptr;
    }
    // Chooses command id in the popup menu that opens next, once it is there; chosen tells whether the
    // menu held it enabled.
    static void ChooseMenuCommand(int id, bool &chosen, int tries = 200)
    {
        QTimer::singleShot(5, [id, &chosen, tries] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                if (tries > 0)
                    ChooseMenuCommand(id, chosen, tries - 1);
                else
                    ADD_FAILURE() << "no menu";
                return;
            }
            for (QAction *action : menu->actions()) {
                if (action->data().toInt() == id && action->isEnabled()) {
                    chosen = true;
                    action->trigger();
                }
            }
            menu->close();
        });
    }
    // Picks entry of the photo choices that a click on row's photo cell drops.
    void ChoosePhoto(int row, int entry)
    {
        // A dialog that closed leaves no window active here, as a desktop would.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto *combo = ClickCell<CInPlaceCombo>(row, CHazardsPane::PHOTOS_COLUMN, CHazardsPane::IDC_PHOTO_COMBO);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 1000));
        combo->view()->setCurrentIndex(combo->model()->index(entry, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    }
};

} // namespace

// A click on a ticked row's cause cell edits the cause in place; the Name column and unticked rows
// open nothing.
TEST_F(HazardCells, TheCauseCellOfATickedRowEditsInPlace)
{
    const int row = Row(u"Crushing"_s);
    ASSERT_GE(row, 0);
    auto *edit = ClickCell<CInPlaceEdit>(row, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, u"Guard removed"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return crushing->m_cause == u"Guard removed"_s; }, 1000));
    EXPECT_EQ(list->GetItemText(row, CHazardsPane::CAUSE_COLUMN), u"Guard removed"_s);

    // Esc keeps the cause as it was.
    edit = ClickCell<CInPlaceEdit>(row, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, u"x"_s);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(crushing->m_cause, u"Guard removed"_s);

    int unticked = -1;
    for (int k = 0; k < list->GetItemCount() && unticked < 0; ++k) {
        if (list->GetCheck(k) != CHECK_CHECKED)
            unticked = k;
    }
    ASSERT_GE(unticked, 0);
    EXPECT_EQ(ClickCell<CInPlaceEdit>(unticked, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT), nullptr);
    EXPECT_EQ(ClickCell<CInPlaceCombo>(unticked, CHazardsPane::PHOTOS_COLUMN, CHazardsPane::IDC_PHOTO_COMBO), nullptr);
    EXPECT_FALSE(pane->OpenCellEditor(row, CHazardsPane::NAME_COLUMN));
}

// A cause keeps only what the file can store: a typed or pasted character the file cannot hold is kept
// out and told beside the editor, and what the cell shows is what a save and reopen show.
TEST_F(HazardCells, TheCauseKeepsOutWhatTheFileCannotStore)
{
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    const int row = Row(u"Crushing"_s);
    ASSERT_GE(row, 0);
    auto *edit = ClickCell<CInPlaceEdit>(row, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT);
    ASSERT_NE(edit, nullptr);
    TypeText(edit, u"Łódź"_s);
    EXPECT_EQ(edit->text(), u"ód"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    EXPECT_TRUE(balloons.Text().contains(u"Ł ź"_s)) << balloons.Text().toStdString();
    QApplication::clipboard()->setText(u" café ΑΒΓ"_s);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u"ód café "_s);
    EXPECT_EQ(balloons.Shown(), 1) << "refused while the notice is up: the same notice";
    EXPECT_TRUE(balloons.Text().contains(u"Α Β Γ"_s)) << balloons.Text().toStdString();
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return crushing->m_cause == u"ód café "_s; }, 1000))
        << crushing->m_cause.toStdString();
    EXPECT_EQ(list->GetItemText(row, CHazardsPane::CAUSE_COLUMN), u"ód café "_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"cause.qlx"_s);
    ASSERT_TRUE(document.DoSave(path));
    CQuillestraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CQVInfo *hazard = reopened.GetAnalysisInfo()
                                ->FindChildByName(u"Press"_s)
                                ->FindChildByName(u"Operator"_s)
                                ->FindChildByName(u"Load parts"_s)
                                ->FindChildByName(u"Crushing"_s);
    ASSERT_NE(dynamic_cast<const CHazardInfo *>(hazard), nullptr);
    EXPECT_EQ(dynamic_cast<const CHazardInfo *>(hazard)->m_cause, u"ód café "_s);
}

// Typed at an ordinary speed, the keys after a refused character go on into the cause's editor, which
// stays open under the notice with the focus.
TEST_F(HazardCells, TheCauseEditorStaysOpenUnderTheNotice)
{
    CBalloonWatch balloons;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int row = Row(u"Crushing"_s);
    ASSERT_GE(row, 0);
    auto *edit = ClickCell<CInPlaceEdit>(row, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT);
    ASSERT_NE(edit, nullptr);
    const QPointer<CInPlaceEdit> editor(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->hasFocus(); }, 2000));
    for (const QPointer<QWidget> &target : TypeAtSpeed(u"Łódź x"_s, 20))
        EXPECT_EQ(target, editor.data()) << "every key went to the editor";
    ASSERT_TRUE(editor && editor->isVisible()) << "the editor ended under the notice";
    EXPECT_EQ(edit->text(), u"ód x"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return crushing->m_cause == u"ód x"_s; }, 1000))
        << crushing->m_cause.toStdString();
}

// The list's menu ends the cause's editor, whose text goes to the hazard then. Set back in the cause
// dialog to what the editor opened on, the cause is the newest: the list's refill after the dialog does
// not let the ended editor write its text again.
TEST_F(HazardCells, ACauseSetBackInTheCauseDialogSurvivesTheRefill)
{
    crushing->m_cause = u"Guard open"_s;
    const int row = Row(u"Crushing"_s);
    ASSERT_GE(row, 0);
    auto *edit = ClickCell<CInPlaceEdit>(row, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, u" wide"_s);

    QString opened;
    OnNextModal<CEditCausesDlg>([&opened](CEditCausesDlg *dialog) {
        auto *cause = FindControl<QPlainTextEdit>(dialog, CEditCausesDlg::IDC_CAUSE);
        opened = cause->toPlainText();
        cause->selectAll();
        QTest::keyClicks(cause, u"Guard open"_s);
        FindControl<QPushButton>(dialog, 1)->click();
    });
    bool chosen = false;
    ChooseMenuCommand(CHazardsPane::ID_EDIT_CAUSES, chosen);
    // The menu is asked for from a running event loop, as a click is: the ended editor is deleted only
    // once that loop goes on, after the dialog.
    QEventLoop running;
    QTimer::singleShot(0, [&] {
        Q_EMIT list->customContextMenuRequested(list->visualRect(list->GetModel()->index(row, 0)).center());
        running.quit();
    });
    running.exec();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(opened, u"Guard open wide"_s) << "the cell's text reached the hazard before the dialog";
    QCoreApplication::processEvents();
    EXPECT_EQ(crushing->m_cause, u"Guard open"_s);
    EXPECT_EQ(list->GetItemText(Row(u"Crushing"_s), CHazardsPane::CAUSE_COLUMN), u"Guard open"_s);
}

// Add Photo(s) from the photo cell takes two pictures into a new set of the hazard; View Photo(s) then
// shows both, one after the other.
TEST_F(HazardCells, TwoPhotosAddedFromThePhotoCellShowInThePhotoView)
{
    QTemporaryDir dir;
    QImage wide(64, 32, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(dir.filePath(u"press.jpg"_s), "JPG"));
    QImage tall(32, 64, QImage::Format_RGB32);
    tall.fill(Qt::green);
    ASSERT_TRUE(tall.save(dir.filePath(u"feeder.jpg"_s), "JPG"));

    const int row = Row(u"Crushing"_s);
    bool chosen = false;
    OnNextModal<QFileDialog>([&dir, &chosen](QFileDialog *files) {
        files->setDirectory(dir.path());
        files->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(u"\"press.jpg\" \"feeder.jpg\""_s);
        chosen = true;
        static_cast<QDialog *>(files)->accept();
    });
    ChoosePhoto(row, 1);
    ASSERT_TRUE(QTest::qWaitFor([&chosen] { return chosen; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return crushing->m_photos.GetPhotoIds().size() == 2; }, 1000));
    const CPhotoSetInfo *set = FindHazardPhotoSet(document.GetAnalysisInfo()->GetPhotoSets(), crushing->m_photos);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(list->GetItemText(row, CHazardsPane::PHOTOS_COLUMN), set->GetName());
    EXPECT_GE(document.GetAttachments().FindAttachment(GetPictureName(2)), 0);

    QStringList counters;
    QList<QSize> pictures;
    OnNextModal<CPhotoViewDlg>([&counters, &pictures](CPhotoViewDlg *photos) {
        auto *counter = FindControl<QLabel>(photos, CPhotoViewDlg::IDC_COUNTER);
        for (int k = 0; k < 2; ++k) {
            counters << counter->text();
            pictures << photos->GetCanvas().GetPicture().size();
            FindControl<QPushButton>(photos, CPhotoViewDlg::IDC_NEXT)->click();
        }
        photos->reject();
    });
    ChoosePhoto(row, 2);
    ASSERT_TRUE(QTest::qWaitFor([&counters] { return counters.size() == 2; }, 2000));
    EXPECT_EQ(counters, (QStringList{u"1/2"_s, u"2/2"_s}));
    EXPECT_EQ(pictures, (QList<QSize>{QSize(64, 32), QSize(32, 64)}));
}

// "<None>" lets go of the hazard's set only; another set is copied into the hazard and named in the
// cell.
TEST_F(HazardCells, ThePhotoCellChoosesASetOrNone)
{
    CPhotoSetList &sets = document.GetAnalysisInfo()->GetPhotoSets();
    CPhotoSetInfo *first = sets.AddNew(nullptr);
    CPhotoSetInfo *second = sets.AddNew(nullptr);
    second->SetDescription(u"Infeed"_s);
    AssignPhotoSet(sets, crushing->m_photos, first->GetId());
    const int row = Row(u"Crushing"_s);
    ChoosePhoto(row, 5);
    ASSERT_TRUE(QTest::qWaitFor([this, second] { return crushing->m_photos.GetId() == second->GetId(); }, 1000));
    EXPECT_EQ(crushing->m_photos.GetDescription(), u"Infeed"_s);
    EXPECT_EQ(list->GetItemText(row, CHazardsPane::PHOTOS_COLUMN), second->GetName());
    ChoosePhoto(row, 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return crushing->m_photos.GetId() == 0; }, 1000));
    EXPECT_TRUE(list->GetItemText(row, CHazardsPane::PHOTOS_COLUMN).isEmpty());
    EXPECT_EQ(sets.GetSize(), 2);
}

// A hazard row's tip is its checklist description, as plain text.
TEST_F(HazardCells, RowsShowTheirChecklistDescriptionAsTip)
{
    Checklist().SetSubItemAttribute(
        ChecklistLists::HAZARDS, crushing->m_category, u"Crushing"_s, u"description"_s, u"Parts <b>close</b>"_s);
    const QRect cell = list->visualRect(list->GetModel()->index(Row(u"Crushing"_s), 0));
    const QString tip = list->TipTextAt(cell.center());
    EXPECT_TRUE(tip.contains(u"&lt;b&gt;close&lt;/b&gt;"_s)) << tip.toStdString();
}

// In a list too narrow for the Name and Cause / Failure Mode columns side by side, the cause editor
// opened by a click or by F2 still leaves the hazards' names on view from their start.
TEST_F(HazardCells, TheNameColumnStaysOnViewFromItsStart)
{
    const QHeaderView *header = list->header();
    const int nameWidth = header->sectionSize(CHazardsPane::NAME_COLUMN);
    const int bothWidth = nameWidth + header->sectionSize(CHazardsPane::CAUSE_COLUMN);
    // Narrows the window until the cause column no longer fits beside the name.
    for (int width = window.width(); width > 300; width -= 10) {
        const int viewport = list->viewport()->width();
        if (viewport > nameWidth + 10 && viewport < bothWidth - 10)
            break;
        window.resize(width, window.height());
        QCoreApplication::processEvents();
    }
    ASSERT_GT(list->viewport()->width(), nameWidth);
    ASSERT_LT(list->viewport()->width(), bothWidth);
    const int crushing = Row(u"Crushing"_s);
    ASSERT_GE(crushing, 0);

    const struct
    {
        const char *label;
        std::function<void()> act;
    } cases[] = {
        {"click_ticked_cause",
            [&] { ClickCell<CInPlaceEdit>(crushing, CHazardsPane::CAUSE_COLUMN, CHazardsPane::IDC_CAUSE_EDIT); }},
        {"f2_on_selected_row",
            [&] {
                CChecklistPane::SelectRow(list, crushing);
                list->setFocus();
                QTest::keyClick(list, Qt::Key_F2);
            }},
    };
    // An editor that ended is hidden until it is deleted.
    const auto openEditor = [this] {
        auto *edit = FindControl<CInPlaceEdit>(list->viewport(), CHazardsPane::IDC_CAUSE_EDIT);
        return edit && edit->isVisible() ? edit : nullptr;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (CInPlaceEdit *open = openEditor())
            QTest::keyClick(open, Qt::Key_Escape);
        CChecklistPane::SelectRow(list, 0);
        ASSERT_EQ(list->horizontalScrollBar()->value(), 0);
        c.act();
        QCoreApplication::processEvents();
        EXPECT_NE(openEditor(), nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            EXPECT_EQ(list->visualRect(list->GetModel()->index(row, CHazardsPane::NAME_COLUMN)).left(), 0);
    }
}
