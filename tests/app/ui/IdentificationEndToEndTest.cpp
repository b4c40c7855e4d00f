/*
 * Builds an analysis through the main window's panes, saves and reopens it, then checks that the
 * tree on screen and the text written by a separate process agree line for line. The fixture first
 * puts a checklist library in the test's folder and stores its location in the settings, which
 * both processes then use. Each selection in the tree decides which details pane the next step
 * finds, so the steps run from product to user to task to hazards. TreeOutline and PrintedOutline
 * reduce both renderings to the same list of strings, so the last comparison covers order and
 * indentation too.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "library/LibraryPaths.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ItemForm.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/TaskUsersPane.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Driven through the program's main window as a user identifies hazards, then rendered as text by a
// second run of the program, as Compare Versions does.
class IdentificationEndToEnd : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        const QString library = m_folder.filePath(u"data/quillestra/Library"_s);
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd"), library + u"/Machinery.qvd"_s));
        const QString active = u"Machinery.qvd"_s;
        // The library and its active dictionary are stored before Start, so the program finds them
        // when it comes up.
        ASSERT_TRUE(m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library));
        ASSERT_TRUE(m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active));
        Start({});
        // A fatal failure inside Start returns only from Start itself, so it is checked here
        // before the frame is touched.
        if (!HasFatalFailure())
            Frame()->resize(1200, 800);
    }

    CQuillestraDoc *Document() const { return m_services->GetDocuments().GetDocument(); }
    CAnalysisPropertyPage &Page() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().GetAnalysisPage();
    }
    void Select(const CQVInfo *item) const { Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item)); }
    // Runs the Add dialog that button opens and names the new entry.
    static void Add(QWidget *pane, int button, const QString &name)
    {
        // The handler must be registered before the click below, because the click opens a modal
        // dialog and does not return until that dialog is closed.
        OnNextModal<CAddEditItemDlg>([name](CAddEditItemDlg *dialog) {
            FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(name);
            FindControl<QRadioButton>(dialog, ItemFormIds::IDC_ADD_TO_ANALYSIS)->click();
            dialog->accept();
        });
        FindControl<QPushButton>(pane, button)->click();
    }

    // The analysis as the page shows it: the tree fully expanded, and under each task the hazards its
    // pane shows ticked, category by category; three blanks a level, hazards as "category: name".
    QStringList TreeOutline() const
    {
        Page().OnExpandAll();
        QStringList lines;
        const CAnalysisTreeModel &model = Page().GetModel();
        // A std::function rather than auto, since the lambda calls itself by name.
        const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                lines << QString(3 * depth, u' ') + model.ItemAt(index)->GetName();
                walk(index, depth + 1);
                // Selected only after the children are walked, because the recursion moves the
                // selection and the details pane belongs to the current item. Hazards are indented
                // one level deeper than their task: a task at depth 2 has 6 blanks, its hazards 9.
                Page().GetTree().setCurrentIndex(index);
                if (auto *pane = dynamic_cast<CHazardsPane *>(Page().GetDetailsPane()))
                    lines << TickedHazards(*pane, QString(3 * (depth + 1), u' '));
            }
        };
        // The invalid index stands for the parent of the top-level rows, so the analysis itself is
        // at depth 0 without blanks.
        walk({}, 0);
        return lines;
    }
    static QStringList TickedHazards(CHazardsPane &pane, const QString &indent)
    {
        QStringList lines;
        auto *categories = FindControl<CListCtrlOD>(&pane, CHazardsPane::IDC_CATEGORIES);
        auto *hazards = FindControl<CCheckListCtrl>(&pane, CHazardsPane::IDC_HAZARDS);
        // Starts after the row for all categories, so that a hazard is listed under its own
        // category's name and not a second time.
        for (int category = CHazardsPane::ALL_CATEGORIES_ROW + 1; category < categories->GetItemCount(); ++category) {
            CChecklistPane::SelectRow(categories, category);
            // The row count is read afresh for each category, as the selection above changes what
            // the hazard list holds.
            for (int row = 0; row < hazards->GetItemCount(); ++row) {
                if (hazards->GetCheck(row) == CHECK_CHECKED)
                    lines << indent + categories->GetItemText(category, 0) + u": "_s + hazards->GetItemText(row, 0);
            }
        }
        return lines;
    }

    // The "Hazard Identification" outline of the text that a run with --PrintText writes for path,
    // with this test's settings and library.
    QStringList PrintedOutline(const QString &path)
    {
        const QString home = m_folder.filePath(u"home"_s);
        // The checks here are EXPECT rather than ASSERT, because the ASSERT macros can't be used
        // in a function that returns a value.
        for (const char *folder : {"config/Tarrowmere", "runtime", "program"})
            EXPECT_TRUE(QDir(home).mkpath(QString::fromLatin1(folder)));
        // QFile::copy does not overwrite, so a second call within one test would fail here.
        EXPECT_TRUE(QFile::copy(m_settings.UserFile(), home + u"/config/Tarrowmere/quillestra.conf"_s));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child inherits no display or Qt platform choice from the test run, and with LC_ALL
        // set to C its language does not depend on the machine; the heading searched for below is
        // English.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(u"LC_ALL"_s, u"C"_s);
        environment.insert(u"HOME"_s, home);
        environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
        // The same data folder that SetUp copied the library into, whereas configuration and
        // runtime files get folders of their own.
        environment.insert(u"XDG_DATA_HOME"_s, m_folder.filePath(u"data"_s));
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, home + u"/runtime"_s);
        environment.insert(u"QUILLESTRA_HOME"_s, home + u"/program"_s);
        QProcess process;
        process.setProcessEnvironment(environment);
        const QString output = m_folder.filePath(u"outline.txt"_s);
        process.start(QString::fromUtf8(QUILLESTRA_PATH), {u"--PrintText"_s, path, output});
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList text = QString::fromUtf8(file.readAll()).split(u'\n');
        const qsizetype start = text.indexOf(u"Hazard Identification:"_s);
        QStringList outline;
        // Skips the heading and the line after it, then reads up to the first empty line: with the
        // heading at 4, the outline starts at 6. Without a heading start is -1, the loop never
        // runs and the empty result fails the caller's comparison.
        for (qsizetype k = start + 2; start >= 0 && k < text.size() && !text.at(k).isEmpty(); ++k)
            outline << text.at(k);
        return outline;
    }
};

} // namespace

TEST_F(IdentificationEndToEnd, ThePanesBuildAnAnalysisThatPrintsAsItsTree)
{
    // A product analysis without users.
    const QString path = m_folder.filePath(u"press.qlx"_s);
    {
        // The block destroys this document before the program opens the saved file.
        CQuillestraDoc created;
        ASSERT_TRUE(created.OnNewDocument());
        auto product = std::make_unique<CProductAnalysisInfo>();
        product->SetName(u"Press brake"_s);
        product->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
        created.SetAnalysisInfo(std::move(product));
        ASSERT_TRUE(created.DoSave(path));
    }
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    // The product's pane lists the checklist's users: Operator is ticked.
    Select(Document()->GetAnalysisInfo());
    auto *usersPane = dynamic_cast<CTaskUsersPane *>(Page().GetDetailsPane());
    ASSERT_NE(usersPane, nullptr);
    usersPane->SelectEntry(u"Operator"_s, QString());
    auto *users = FindControl<CCheckListCtrl>(usersPane, CTaskUsersPane::IDC_USERS);
    users->setFocus();
    // Space toggles the current row, so the entry has to be selected and the list focused first.
    QTest::keyClick(users, Qt::Key_Space);
    CQVInfo *user = Document()->GetAnalysisInfo()->FindChildByName(u"Operator"_s);
    ASSERT_NE(user, nullptr);
    Select(user);
    auto *tasksPane = dynamic_cast<CUserTasksPane *>(Page().GetDetailsPane());
    ASSERT_NE(tasksPane, nullptr);
    Add(tasksPane, CUserTasksPane::IDC_ADD, u"Bend sheet"_s);
    CQVInfo *task = user->FindChildByName(u"Bend sheet"_s);
    ASSERT_NE(task, nullptr);

    Select(task);
    auto *hazardsPane = dynamic_cast<CHazardsPane *>(Page().GetDetailsPane());
    ASSERT_NE(hazardsPane, nullptr);
    hazardsPane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    auto *hazards = FindControl<CCheckListCtrl>(hazardsPane, CHazardsPane::IDC_HAZARDS);
    hazards->setFocus();
    QTest::keyClick(hazards, Qt::Key_Space);
    Add(hazardsPane, CHazardsPane::IDC_ADD_HAZARD, u"Pinch point"_s);
    // One hazard ticked from the checklist and one added by the dialog.
    ASSERT_EQ(task->GetChildren().GetSize(), 2);

    // The commands are refreshed first because QAction::trigger does nothing while an action is
    // disabled.
    Frame()->UpdateCommands();
    Frame()->GetCommand(FrameCommands::SAVE)->trigger();
    EXPECT_FALSE(Document()->IsModified());
    // Closing and reopening makes the outline come from the saved file. The user and task pointers
    // belong to the closed document and must not be used after this.
    ASSERT_TRUE(m_app->OnFileClose());
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    const QStringList tree = TreeOutline();
    // Pinch point comes under Mechanical although the dialog handler sets no category: that one
    // was selected in the pane when Add was clicked.
    EXPECT_EQ(tree,
        (QStringList{u"Press brake"_s,
            u"   Operator"_s,
            u"      Bend sheet"_s,
            u"         Mechanical: Crushing"_s,
            u"         Mechanical: Pinch point"_s}));
    ASSERT_TRUE(m_app->OnFileClose());

    EXPECT_EQ(PrintedOutline(path), tree);
}
