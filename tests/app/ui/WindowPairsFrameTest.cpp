/*
 * Drives the running program through two windows that show the same record and checks that neither
 * loses the other's edit. The fixture opens a copy of the sample, adds two control systems and
 * keeps their ids; its helpers bring up a page, click a row or run a modal dialog. In the table
 * test, a row shows a record in window A, changes it in window B, then checks A and, in most rows,
 * edits it there. The rows share one document and build on each other, so their order matters. The
 * second test carries the same kind of double edit through save, close and reopen.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltControlSystemPane.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/AnalysisDocuments.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "controlsystems/CSAMethods.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "controlsystems/ui/RiskGraphView.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetList.h"
#include "photos/PhotoManagementDlg.h"
#include "workspace/AnalysisPropertyPage.h"
#include "ui/AnalysisTreeModel.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/HazardsPane.h"
#include "core/services/Prompt.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/EmptyTextListCtrl.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The row of a control-system list (the form's, whose rows hold records, or the alternative method's,
// whose rows hold ids) that shows the control system of id, or -1.
int RowOf(const CEmptyTextListCtrl *list, qint32 id, bool byRecord)
{
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const quintptr data = list->GetItemData(row);
        // Ids are read back through quint32 so that the upper half of a 64-bit item value is
        // dropped before the signed comparison. The caller must pass the right byRecord, since an
        // id taken for a pointer would be dereferenced.
        if (byRecord ? reinterpret_cast<const CCSAInfo *>(data)->GetId() == id : qint32(quint32(data)) == id)
            return row;
    }
    return -1;
}

void ClickRow(QAbstractItemView *list, int row)
{
    // Row -1, which RowOf returns for a missing id, has no valid index and so no valid rectangle;
    // the assertion then stops the click from landing somewhere arbitrary. The click goes to the
    // viewport because visualRect is given in its coordinates.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    ASSERT_TRUE(rect.isValid()) << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A click at the end of a field's text, as a user puts the caret there to go on typing.
void ClickAtEnd(QLineEdit *edit)
{
    // Four pixels inside the right edge and half way down is past the last character as long as
    // the text is shorter than the field, so the caret lands behind it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
}

// Chooses the entry holding data in a closed list with the keyboard, as a user does.
void ChooseData(QComboBox *list, int data)
{
    // findData returns -1 for an absent value, and that must fail here, or the loop would press
    // nothing and leave the first entry chosen.
    const int position = list->findData(data);
    ASSERT_GE(position, 0) << data;
    list->setFocus();
    // Home gives a known start whatever was chosen before, so position counts the Down keys: an
    // entry at position 3 takes Home and three Downs.
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < position; ++k)
        QTest::keyClick(list, Qt::Key_Down);
}

// Fixture for both tests. It keeps ids for the control systems rather than pointers, because a row
// of the table deletes one of them and the save test reopens the document.
class WindowPairsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        for (const int type : {0, 1, 2, 5, 6, 7})
            GetBuiltInSafetyRiskModel(type, true);
        // A fatal failure inside a helper returns from that helper alone. The wrapper also ends
        // SetUp, before the document is used below.
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"pairs.qlx"_s));
        Frame()->resize(1200, 800);
        analysis = m_services->GetDocuments().GetDocument()->GetAnalysisInfo();
        ASSERT_NE(analysis, nullptr);
        // Has to precede the calls to Add, which copy the analysis's method into the new record.
        analysis->SetControlSystemMethod(CSAMethodType::PERFORMANCE_LEVELS);
        first = Add(u"Light curtain B"_s, u"Door switch"_s);
        second = Add(u"Two-hand control"_s, u"LC desc"_s);
    }

    // Creates a control system directly in the document, without any window, and returns its id
    // for later lookups through Record or RowOf.
    qint32 Add(const QString &name, const QString &description)
    {
        CCSAInfo *record = analysis->GetControlSystems().AddNew(nullptr);
        record->SetName(name);
        record->m_description = description;
        record->m_methodType = analysis->GetControlSystemMethod();
        return record->GetId();
    }

    // Looks the record up afresh at each call and gives null once it has been deleted, which the
    // alternative method row relies on after its Delete.
    CCSAInfo *Record(qint32 id) const { return analysis->GetControlSystems().FindById(id); }

    // Found through the view's object name at each call instead of being kept, so it needs an open
    // document with its view in the frame.
    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }

    // The unchecked cast depends on index 2 being this page in the sheet, the same index that
    // ShowOnCsaPage makes current. Reordering the sheet's pages means changing both.
    CCSAPropertyPage &CsaPage() const { return *static_cast<CCSAPropertyPage *>(Sheet().GetSheetPage(2)); }

    template <class T>
    T *PageControl(int id) const
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The failure
        // message carries the control's id.
        T *control = FindControl<T>(&CsaPage(), id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // The Control System Assessment page, showing the control system of id.
    void ShowOnCsaPage(qint32 id)
    {
        // The page is made current first so that its list is laid out and can take a real mouse
        // click. The last assertion proves that the editor followed the click, not just the list's
        // highlight.
        Sheet().setCurrentIndex(2);
        auto *list = PageControl<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
        ASSERT_NO_FATAL_FAILURE(ClickRow(list, RowOf(list, id, true)));
        ASSERT_EQ(CsaPage().Editor().GetCurrentId(), id);
    }

    // The alternative method's Control System topic.
    CAMControlSystemPane *ShowAltPane() const
    {
        Sheet().setCurrentIndex(3);
        auto &page = *static_cast<CAltMethodPropertyPage *>(Sheet().GetSheetPage(3));
        // Selecting the node decides which pane the page shows. The qobject_cast turns any other
        // pane into null, which the calling row checks for.
        page.SelectNode(AM_NODE_CONTROL_SYSTEM);
        return qobject_cast<CAMControlSystemPane *>(page.GetCurrentPane());
    }

    // Tools > Control System Assessment..., where action works on the dialog, which then closes with Escape.
    void InToolsDialog(const std::function<void(CCSADlg *)> &action)
    {
        QAction *command = OpenMenuCommand(*Frame(), FrameCommands::CONTROL_SYSTEM_ASSESSMENT);
        ASSERT_NE(command, nullptr);
        // Set from inside the dialog's callback and checked after trigger returns. Without it, a
        // command that opened no dialog would skip action unnoticed.
        bool shown = false;
        // Registered before the trigger, because the callback has to be waiting when the modal
        // dialog appears. Capturing by reference works as the dialog is expected to be finished by
        // the time trigger returns.
        OnNextModal<CCSADlg>([&](CCSADlg *dialog) {
            shown = true;
            action(dialog);
            // The rows expect the typed changes to survive this Escape, so the dialog must write
            // its edits to the record as they are made rather than on acceptance.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        command->trigger();
        ASSERT_TRUE(shown);
    }

    // Defers InToolsDialog until a table row runs, as the table is built before any window is
    // shown. The action is captured by value because the argument is a temporary that is gone by
    // then.
    std::function<void()> InTools(const std::function<void(CCSADlg *)> &action)
    {
        return [this, action] { InToolsDialog(action); };
    }

    // In the dialog: the control system of id clicked, then text typed at the end of field fieldId.
    static void AppendInDialog(CCSADlg *dialog, qint32 id, int fieldId, const QString &text)
    {
        auto *list = FindControl<CEmptyTextListCtrl>(dialog, CCSAForm::IDC_LIST);
        auto *field = FindControl<QLineEdit>(dialog, fieldId);
        ASSERT_TRUE(list && field);
        ASSERT_NO_FATAL_FAILURE(ClickRow(list, RowOf(list, id, true)));
        // Focus alone does not fix where the caret stands, so End moves it behind the text;
        // otherwise the typed characters could replace or split the old value.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
    }

    // The Identify page showing the hazards of the first hazard's task, that hazard using a new photo set
    // of name.
    void ShowHazardOnIdentifyPage(const QString &name)
    {
        // The visit goes through all hazards, and the null check keeps the first one met. The
        // sample therefore needs at least one hazard, which the assertion after the loop confirms.
        ForEachHazard(*analysis, [this](CHazardInfo &hazard) {
            if (!photoHazard)
                photoHazard = &hazard;
        });
        ASSERT_NE(photoHazard, nullptr);
        CPhotoSetInfo *set = analysis->GetPhotoSets().AddNew(nullptr);
        set->SetName(name);
        photoSet = set->GetId();
        photoHazard->m_photos.SetId(photoSet);
        photoHazard->m_photos.Copy(*set);
        CAnalysisPropertyPage &page = Sheet().GetAnalysisPage();
        Sheet().setCurrentIndex(Sheet().indexOf(&page));
        // The pane lists the hazards of the tree's current item, so the parent of the hazard is
        // selected, not the hazard. The cast then checks that this selection really brought up a
        // hazards pane.
        page.GetTree().setCurrentIndex(page.GetModel().IndexOf(photoHazard->GetParent()));
        auto *pane = dynamic_cast<CHazardsPane *>(page.GetDetailsPane());
        ASSERT_NE(pane, nullptr);
        pane->SelectEntry(photoHazard->GetName(), photoHazard->m_category);
        // Confirms the old name is on screen before anything changes; otherwise the later check
        // for the new name could not show that the page followed.
        ASSERT_EQ(HazardRowText(CHazardsPane::PHOTOS_COLUMN), name);
    }

    // A column of the Identify page's row of the photo hazard.
    QString HazardRowText(int column) const
    {
        auto *pane = dynamic_cast<CHazardsPane *>(Sheet().GetAnalysisPage().GetDetailsPane());
        // A pane of another kind gives a null list, which the loop condition tests. The result is
        // then "(no row)", so a comparison fails with readable text instead of a crash.
        auto *list = pane ? FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS) : nullptr;
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            // Rows are matched by hazard name, and the first match wins. photoHazard must already
            // be set by ShowHazardOnIdentifyPage.
            if (list->GetItemText(row, CHazardsPane::NAME_COLUMN) == photoHazard->GetName())
                return list->GetItemText(row, column);
        }
        return u"(no row)"_s;
    }

    // Borrowed from the open document and not owned, so it must not be used after the document is
    // closed.
    CAnalysisInfo *analysis = nullptr;
    CHazardInfo *photoHazard = nullptr;
    qint32 photoSet = 0;
    qint32 first = 0;
    qint32 second = 0;
};

} // namespace

// Each row: window A shows a record, window B changes it, A shows the change at once, and A's next
// edit keeps it.
TEST_F(WindowPairsFrameTest, AWindowFollowsAnotherWindowsEditAndItsNextEditKeepsIt)
{
    // The steps of one table row, run in the order showA, changeInB, checkAAndEdit.
    struct SPair
    {
        const char *name;
        std::function<void()> showA;
        std::function<void()> changeInB;
        std::function<void()> checkAAndEdit;
    };
    // SetUp runs once for the whole table, so state carries over. The name row leaves "Light
    // curtain B 2a", which the alternative method row extends to "Light curtain B 2a renamed";
    // that row also deletes second, so the rows editing second have to come before it.
    const SPair pairs[] = {
        {"CSA page's description against the Tools dialog",
            [this] { ShowOnCsaPage(second); },
            InTools([this](CCSADlg *dialog) { AppendInDialog(dialog, second, CCSAForm::IDC_DESCRIPTION, u" DIALOG"_s); }),
            [this] {
                auto *description = PageControl<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
                // Read before the page is touched, so the text must have arrived from the dialog
                // by itself.
                EXPECT_EQ(description->text(), u"LC desc DIALOG"_s);
                ClickAtEnd(description);
                QTest::keyClicks(description, u"X"_s);
                // A page still holding its old text would write "LC descX" here and lose the
                // dialog's part.
                EXPECT_EQ(Record(second)->m_description, u"LC desc DIALOGX"_s);
            }},
        {"CSA page's comments against the Tools dialog",
            [this] {
                ShowOnCsaPage(second);
                // Written straight to the record, behind the page's back. Leaving for another tab
                // and showing the control system again makes the page load it before Next is
                // pressed.
                Record(second)->m_comments = u"Old"_s;
                Sheet().setCurrentIndex(1);
                ShowOnCsaPage(second);
                QTest::mouseClick(PageControl<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
            },
            InTools([this](CCSADlg *dialog) {
                // The dialog has its own Next button, separate from the page's, and it is pressed
                // before the comments are typed.
                QTest::mouseClick(FindControl<QPushButton>(dialog, CCSAForm::IDC_NEXT), Qt::LeftButton);
                AppendInDialog(dialog, second, CCSAForm::IDC_COMMENTS, u" new"_s);
            }),
            [this] {
                auto *comments = PageControl<QLineEdit>(CCSAForm::IDC_COMMENTS);
                EXPECT_EQ(comments->text(), u"Old new"_s);
                ClickAtEnd(comments);
                QTest::keyClicks(comments, u"!"_s);
                EXPECT_EQ(Record(second)->m_comments, u"Old new!"_s);
            }},
        {"CSA page's list and name against the Tools dialog",
            [this] { ShowOnCsaPage(first); },
            InTools([this](CCSADlg *dialog) { AppendInDialog(dialog, first, CCSAForm::IDC_NAME, u" 2"_s); }),
            [this] {
                auto *list = PageControl<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
                // Looked up by id rather than by a remembered row, so the check holds even if the
                // new name moves the entry. The list and the name field have to change together.
                EXPECT_EQ(list->GetItemText(RowOf(list, first, true), 0), u"Light curtain B 2"_s);
                auto *name = PageControl<QLineEdit>(CCSAForm::IDC_NAME);
                EXPECT_EQ(name->text(), u"Light curtain B 2"_s);
                ClickAtEnd(name);
                QTest::keyClicks(name, u"a"_s);
                EXPECT_EQ(Record(first)->GetName(), u"Light curtain B 2a"_s);
                EXPECT_EQ(list->GetItemText(RowOf(list, first, true), 0), u"Light curtain B 2a"_s);
            }},
        {"CSA page's method against the Tools dialog",
            [this] {
                ShowOnCsaPage(first);
                QTest::mouseClick(PageControl<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
            },
            InTools([this](CCSADlg *dialog) {
                // Queued before the keys are sent, because a prompt raised while they are handled
                // needs its answer ready.
                m_prompt->QueueAnswer(PromptButtons::IDYES);
                ChooseData(FindControl<QComboBox>(dialog, CCSAForm::IDC_METHOD), CSAMethodType::VOSSLINE);
                ASSERT_EQ(analysis->GetControlSystemMethod(), CSAMethodType::VOSSLINE);
            }),
            [this] {
                const int vossline = CSAMethodType::VOSSLINE;
                const CRiskModelBase *system = GetBuiltInSafetyRiskModel(vossline, false);
                auto *methods = PageControl<QComboBox>(CCSAForm::IDC_METHOD);
                EXPECT_EQ(methods->currentData().toInt(), vossline);
                // The picture is the new method's: its cells name the method's results.
                QStringList drawn;
                for (const auto &cell : CsaPage().findChild<CRiskGraphView *>()->LayoutCells())
                    drawn << cell.text;
                for (const QString &result : CSAMethods::ResultNames(system))
                    EXPECT_TRUE(drawn.contains(result)) << result.toStdString();
                auto *factor = PageControl<QComboBox>(CCSAForm::IDC_FACTOR_1);
                // The choices must belong to the new method, not just its name in the method list.
                // The next assertion requires more than one entry, so that position 1 exists for
                // the checks and keys below.
                EXPECT_EQ(factor->count(), CSAMethods::FactorChoices(system, vossline, 1).size());
                ASSERT_GT(factor->count(), 1);
                EXPECT_EQ(factor->itemText(1), CSAMethods::FactorChoices(system, vossline, 1).at(1));
                factor->setFocus();
                QTest::keyClick(factor, Qt::Key_Home);
                QTest::keyClick(factor, Qt::Key_Down);
                // Home and one Down leave the list at position 1. The record stores a level rather
                // than a position, so the expected value goes through LevelOfPosition for factor
                // 1.
                EXPECT_EQ(Record(first)->m_factor1, CSAMethods::LevelOfPosition(system, vossline, 1, 1));
                // Computed from the record after the key press, so the shown result must already
                // include the factor just chosen.
                EXPECT_EQ(PageControl<QLineEdit>(CCSAForm::IDC_RESULT)->text(),
                    CSAMethods::DesignSpecification(system, vossline, *Record(first)));
            }},
        {"alternative method's control systems against the Tools dialog",
            [this] { ASSERT_NE(ShowAltPane(), nullptr); },
            InTools([this](CCSADlg *dialog) {
                // One visit to the dialog renames, creates and deletes, so the pane behind it has
                // to take in all three kinds of change.
                AppendInDialog(dialog, first, CCSAForm::IDC_NAME, u" renamed"_s);
                QTest::mouseClick(FindControl<QPushButton>(dialog, CCSAForm::IDC_CREATE), Qt::LeftButton);
                // Typed straight after Create with no row clicked. The full name expected later
                // therefore requires the form to have moved on to the new control system, with
                // nothing left in its name field.
                QTest::keyClicks(FindControl<QLineEdit>(dialog, CCSAForm::IDC_NAME), u"Area scanner"_s);
                auto *list = FindControl<CEmptyTextListCtrl>(dialog, CCSAForm::IDC_LIST);
                ClickRow(list, RowOf(list, second, true));
                m_prompt->QueueAnswer(PromptButtons::IDYES);
                QTest::mouseClick(FindControl<QPushButton>(dialog, CCSAForm::IDC_DELETE), Qt::LeftButton);
                ASSERT_EQ(Record(second), nullptr);
            }),
            [this] {
                // Fetched without calling ShowAltPane, because selecting the node again could
                // rebuild the pane and hide a list that had not followed the dialog.
                auto *pane = qobject_cast<CAMControlSystemPane *>(
                    static_cast<CAltMethodPropertyPage *>(Sheet().GetSheetPage(3))->GetCurrentPane());
                ASSERT_NE(pane, nullptr);
                auto *list = FindControl<CEmptyTextListCtrl>(pane, CAMControlSystemPane::IDC_LIST);
                QStringList names;
                for (int row = 0; row < list->GetItemCount(); ++row)
                    names << list->GetItemText(row, 0);
                // An exact comparison, so a leftover or doubled row fails as well. "Area scanner"
                // was added last but is expected first, so the order is not that of creation.
                EXPECT_EQ(names, (QStringList{u"Area scanner"_s, u"Light curtain B 2a renamed"_s}));
                EXPECT_EQ(RowOf(list, second, false), -1);
                const int row = RowOf(list, first, false);
                ASSERT_GE(row, 0);
                list->setFocus();
                // Makes the row current through the selection model, since Space acts on the
                // current row. One key press must then leave first as the sole id in the
                // alternative method.
                list->selectionModel()->setCurrentIndex(
                    list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                QTest::keyClick(list, Qt::Key_Space);
                EXPECT_EQ(analysis->GetAltMethod().ControlSystemIds, QList<quint32>{quint32(first)});
            }},
        {"Identify page's hazards against Tools > Photos",
            [this] { ShowHazardOnIdentifyPage(u"Guard photos"_s); },
            [this] {
                OnNextModal<CPhotoManagementDlg>([](CPhotoManagementDlg *dialog) {
                    auto *sets = FindControl<CEmptyTextListCtrl>(dialog, CPhotoManagementDlg::IDC_SETS);
                    ASSERT_NE(sets, nullptr);
                    for (int row = 0; row < sets->GetItemCount(); ++row) {
                        if (sets->GetItemText(row, 0) == u"Guard photos"_s)
                            ClickRow(sets, row);
                    }
                    auto *name = FindControl<QLineEdit>(dialog, CPhotoManagementDlg::IDC_NAME);
                    // Also catches a loop that found no matching set, as the name field would then
                    // not show this name.
                    ASSERT_EQ(name->text(), u"Guard photos"_s);
                    name->setFocus();
                    QTest::keyClick(name, Qt::Key_End);
                    QTest::keyClicks(name, u" 2"_s);
                    FindControl<QPushButton>(dialog, CPhotoManagementDlg::IDC_CLOSE)->click();
                });
                // Brings the enabled states up to date first, as triggering a disabled action does
                // nothing.
                Frame()->UpdateCommands();
                QAction *photos = OpenMenuCommand(*Frame(), FrameCommands::PHOTOS);
                ASSERT_TRUE(photos && photos->isEnabled());
                photos->trigger();
            },
            [this] {
                // Nothing edits the hazard itself in this row: its photo set is renamed, and the
                // text must follow while the cause and the set's id stay as they were.
                EXPECT_EQ(HazardRowText(CHazardsPane::PHOTOS_COLUMN), u"Guard photos 2"_s);
                EXPECT_EQ(HazardRowText(CHazardsPane::CAUSE_COLUMN), photoHazard->m_cause);
                EXPECT_EQ(photoHazard->m_photos.GetId(), photoSet);
            }},
    };
    for (const SPair &pair : pairs) {
        // Adds the row's name to any failure message. An ASSERT inside a step leaves just that
        // step's function, so the loop still runs the following steps and rows.
        SCOPED_TRACE(pair.name);
        pair.showA();
        pair.changeInB();
        pair.checkAAndEdit();
    }
}

// The steps a user took: the page shows "LC desc", the dialog adds " DIALOG", the page adds "X" and
// File > Save (Ctrl+S) saves; the file holds both.
TEST_F(WindowPairsFrameTest, TheSavedFileKeepsTheDialogsEditAndThePages)
{
    ShowOnCsaPage(second);
    auto *description = PageControl<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
    ASSERT_EQ(description->text(), u"LC desc"_s);
    InToolsDialog([this](CCSADlg *dialog) {
        AppendInDialog(dialog, second, CCSAForm::IDC_DESCRIPTION, u" DIALOG"_s);
    });
    ClickAtEnd(description);
    QTest::keyClicks(description, u"X"_s);
    Frame()->UpdateCommands();
    // The shortcut is checked on the action and the action is then triggered directly, so the test
    // does not depend on which widget has the focus.
    QAction *save = Frame()->GetCommand(FrameCommands::SAVE);
    ASSERT_TRUE(save->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_S)));
    save->trigger();
    // A document still marked as modified would mean the save had not gone through, and closing it
    // could then ask about unsaved changes.
    ASSERT_FALSE(m_services->GetDocuments().GetDocument()->IsModified());
    ASSERT_TRUE(m_app->OnFileClose());
    ASSERT_TRUE(m_app->OpenDocumentFile(m_folder.filePath(u"pairs.qlx"_s)));
    // Reached through the services again because analysis belonged to the closed document. The id
    // is still usable, as it is expected to be stored in the file.
    const CCSAInfo *stored = m_services->GetDocuments().GetDocument()->GetAnalysisInfo()->GetControlSystems().FindById(second);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_description, u"LC desc DIALOGX"_s);
}
