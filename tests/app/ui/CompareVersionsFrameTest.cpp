// Tools > Compare Versions from the main window: the open analysis against another analysis file, both
// rendered as text, in the compare viewer.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "compare/CompareRecords.h"
#include "compare/CompareRendering.h"
#include "compare/CompareViewerCleanup.h"
#include "compare/ui/CompareViewer.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/settings/SettingsStore.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/ModalDriver.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");
constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;

void CollectHazards(CQVInfo &item, std::vector<CHazardInfo *> &hazards)
{
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        CQVInfo *child = item.GetChildren().GetAt(k);
        if (auto *hazard = dynamic_cast<CHazardInfo *>(child))
            hazards.push_back(hazard);
        else if (child)
            CollectHazards(*child, hazards);
    }
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CompareVersionsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        SetRenderingProgram(QString::fromUtf8(QUILLESTRA_PATH));
        // The second run of the program reads and writes nothing of the user's.
        const QString home = m_folder.filePath(u"home"_s);
        for (const auto &[name, value] :
            {std::pair{"XDG_CONFIG_HOME", home + u"/config"_s}, {"QUILLESTRA_RUNTIME_DIR", home + u"/runtime"_s}}) {
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, QFile::encodeName(value));
        }
    }
    void TearDown() override
    {
        CleanupCompareViewer();
        SetRenderingProgram({});
        ProgramTestBase::TearDown();
        for (const SSaved &saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

    QString CopySample(const QString &name)
    {
        const QString path = m_folder.filePath(name);
        QFile::copy(kSample, path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Runs Tools > Compare Versions on other and waits until the viewer shows its rows.
    CCompareViewer *CompareWith(const QString &other)
    {
        QString menu;
        QAction *command = OpenMenuCommand(*Frame(), FrameCommands::COMPARE_VERSIONS, &menu);
        EXPECT_EQ(menu, u"T&ools"_s);
        if (!command || !command->isEnabled())
            return nullptr;
        OnNextModal<QFileDialog>([other](QFileDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"Select file to compare"_s);
            dialog->selectFile(other);
            static_cast<QDialog *>(dialog)->accept();
        });
        command->trigger();
        CCompareViewer *viewer = GetCompareViewer();
        if (!viewer || !QTest::qWaitFor([viewer] { return !viewer->IsBusy(); }, 30000))
            return nullptr;
        return viewer;
    }

    // The texts of the rows of each change from row from on, one block of changed rows after another.
    static std::vector<QStringList> Changes(const CCompareView &view, qsizetype from = 0)
    {
        std::vector<QStringList> changes;
        for (qsizetype row = view.FindChange(from, true); row >= 0; row = view.FindChange(row, true)) {
            QStringList block;
            for (; row < view.GetRowCount() && view.GetRowState(row) != SectionStates::SAME; ++row)
                block << view.GetCellText(row, CCompareView::TAG_COLUMN)
                        + view.GetCellText(row, CCompareView::TEXT_COLUMN);
            changes.push_back(block);
            if (row >= view.GetRowCount())
                break;
        }
        return changes;
    }

    struct SSaved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    std::vector<SSaved> m_saved;
};

// Both sides are rendered under the same rules: here the user chose not to show the assessment after
// risk reduction for the open analysis, which the second run, opening the file unseen, would show.
TEST_F(CompareVersionsFrameTest, UnchangedAnalysisAgainstItsOwnFileShowsNoDifference)
{
    const int hide = 0;
    m_settings.Store().SetValue(SETTING_SHOW_POST_ASSESSMENT, &hide, nullptr);
    Start({});
    const QString path = CopySample(u"press line.qlx"_s);
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    ASSERT_EQ(GetSettingsStore().GetNumber(SETTING_SHOW_POST_ASSESSMENT), 0);

    CCompareViewer *viewer = CompareWith(path);
    ASSERT_NE(viewer, nullptr);
    const CCompareView &view = viewer->GetView();
    ASSERT_TRUE(view.IsExpanded());
    EXPECT_GT(view.GetRowCount(), 10);
    EXPECT_EQ(view.FindChange(0, true), -1);
    EXPECT_TRUE(Changes(view).empty());
}

// A copy of the sample with one hazard renamed and one added: the viewer shows those two changes in
// both parts of the text, the outline and the assessment; closing it deletes its two text files and
// leaves both analyses as they were.
TEST_F(CompareVersionsFrameTest, ListsTheRenamedAndTheAddedHazardAndClosesCleanly)
{
    const QString edited = m_folder.filePath(u"edited copy.qlx"_s);
    QString oldName, newName = u"Crushing between rollers"_s, addedName = u"Hot surface of the sealer"_s;
    {
        CQuillestraDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(kSample));
        std::vector<CHazardInfo *> hazards;
        CollectHazards(*doc.GetAnalysisInfo(), hazards);
        ASSERT_GE(hazards.size(), 2u);
        oldName = hazards[0]->GetName();
        hazards[0]->SetName(newName);
        hazards[1]->GetParent()->AddChild(
            std::make_unique<CHazardInfo>(addedName, u"Heater left on"_s, u"Thermal"_s, 0), false);
        ASSERT_TRUE(doc.DoSave(edited));
    }
    const QByteArray editedBytes = ReadAll(edited);
    Start({});
    const QString path = CopySample(u"press.qlx"_s);
    const QByteArray sampleBytes = ReadAll(path);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    QPointer<CCompareViewer> viewer = CompareWith(edited);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->windowTitle().endsWith(u" File Comparison"_s));
    // The copy's summary differs in what its save recorded; the analysis itself starts with its outline.
    const CCompareView &view = viewer->GetView();
    qsizetype outline = 0;
    while (outline < view.GetRowCount()
        && view.GetCellText(outline, CCompareView::TEXT_COLUMN) != u"Hazard Identification:"_s)
        ++outline;
    ASSERT_LT(outline, view.GetRowCount());
    const std::vector<QStringList> changes = Changes(view, outline);
    // A hazard's block in the assessment part opens and closes with a rule carrying a number of its
    // own, which the rename changes too: the closing rule, apart from the renamed lines by the equal
    // lines between them, belongs to the rename.
    const QRegularExpression rule(uR"(^\((1|2)\)[/\\]{20,}(\d+)$)"_s);
    QStringList renamedNumbers;
    int renamed = 0, added = 0, renameRules = 0;
    for (const QStringList &block : changes) {
        const QString text = block.join(u'\n');
        const bool isRename = text.contains(oldName) && text.contains(newName);
        const bool isAddition = !text.contains(u"(1)"_s) && text.contains(addedName);
        renamed += isRename ? 1 : 0;
        added += isAddition ? 1 : 0;
        for (const QString &line : block) {
            if (const QRegularExpressionMatch match = rule.match(line); isRename && match.hasMatch())
                renamedNumbers << match.captured(2);
        }
    }
    for (const QStringList &block : changes) {
        const bool closesTheRename = std::all_of(block.begin(), block.end(), [&](const QString &line) {
            const QRegularExpressionMatch match = rule.match(line);
            return match.hasMatch() && renamedNumbers.contains(match.captured(2));
        });
        renameRules += closesTheRename ? 1 : 0;
    }
    EXPECT_GE(renamed, 1);
    EXPECT_GE(added, 1);
    EXPECT_EQ(int(changes.size()), renamed + added + renameRules);

    const QString left = viewer->GetLeftPath(), right = viewer->GetRightPath();
    EXPECT_TRUE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(right));
    viewer->GetCommand(CCompareViewer::CLOSE)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }, 5000));
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(QFile::exists(right));
    EXPECT_EQ(ReadAll(path), sampleBytes);
    EXPECT_EQ(ReadAll(edited), editedBytes);
}

// The viewer opens over the main window, on its screen, no smaller than its layout asks.
TEST_F(CompareVersionsFrameTest, ViewerOpensOverTheMainWindow)
{
    Start({});
    const QString path = CopySample(u"press.qlx"_s);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    QPointer<CCompareViewer> viewer = CompareWith(path);
    ASSERT_TRUE(viewer);

    const QRect main = Frame()->frameGeometry();
    const QRect placed = viewer->geometry();
    const QRect available = Frame()->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(placed));
    QRect centred(QPoint(), placed.size());
    centred.moveCenter(main.center());
    centred.moveLeft(std::clamp(centred.left(), available.left(), available.right() + 1 - centred.width()));
    centred.moveTop(std::clamp(centred.top(), available.top(), available.bottom() + 1 - centred.height()));
    // Within the width of a window frame.
    EXPECT_LE((placed.topLeft() - centred.topLeft()).manhattanLength(), 8);
    EXPECT_GE(viewer->width(), viewer->minimumSizeHint().width());
    EXPECT_GE(viewer->height(), viewer->minimumSizeHint().height());
    EXPECT_GE(viewer->width(), available.width() / 2);
}

} // namespace

// File > Exit and the window manager's close of the main window end the program while a comparison is
// open: the event loop ends, and the exit closes the comparison's window and deletes its two texts.
class CompareExitFrameTest : public CompareVersionsFrameTest, public testing::WithParamInterface<bool>
{
};

TEST_P(CompareExitFrameTest, EndsTheProgramAndDeletesTheComparisonsTexts)
{
    const bool fromMenu = GetParam();
    Start({});
    const QString path = CopySample(u"press.qlx"_s);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    QPointer<CCompareViewer> viewer = CompareWith(path);
    ASSERT_TRUE(viewer);
    const QString folder = QFileInfo(viewer->GetLeftPath()).absolutePath();
    ASSERT_TRUE(QFile::exists(viewer->GetLeftPath()));
    QAction *exit = OpenMenuCommand(*Frame(), FrameCommands::EXIT);
    ASSERT_TRUE(exit);
    QTimer::singleShot(0, Frame(), [this, exit, fromMenu] {
        if (fromMenu)
            exit->trigger();
        else
            Frame()->close();
    });
    // The program's own loop, as main() runs it; a loop that goes on is ended by the test.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stop.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program kept running";
    m_app->ExitInstance();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Ways, CompareExitFrameTest, testing::Values(true, false), [](const auto &info) {
    return std::string(info.param ? "FileExit" : "CloseBox");
});
