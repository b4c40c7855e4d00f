#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QLXDocTemplate.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/FileLock.h"
#include "platform/storage/StorageFile.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_ACTIVE_DICTIONARY = 103;
const QString kFixtures = QStringLiteral(QUILL_FIXTURES_DIR "/app");

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<CHazardInfo> Hazard(const QString &name,
    const QString &cause,
    const QString &category,
    std::array<qint32, 3> initial,
    std::array<qint32, 3> final)
{
    auto hazard = std::make_unique<CHazardInfo>(name, cause, category, 0);
    hazard->m_initialLevels = initial;
    hazard->m_finalLevels = final;
    return hazard;
}

// A product analysis of a press: one user with one task and two scored hazards.
std::unique_ptr<CAnalysisInfo> PressAnalysis()
{
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(u"Hydraulic press"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    root->SetDescription(u"Press for sheet metal parts"_s);
    root->SetCompany(u"Example Works"_s);
    root->SetFacilityLocation(u"Hall 2"_s);
    root->SetProductIdentifier(u"HP-40"_s);
    root->SetLifecycleStage(u"Operation"_s);
    root->GetAnalysts() << u"A. Analyst"_s << u"B. Reviewer"_s;
    root->SetAssessmentFlag(CAnalysisInfo::DETAILED, 1);
    root->SetLimits(u"Normal operation and cleaning"_s);
    root->SetSources(u"Operating manual"_s);

    CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
    auto crushing = Hazard(u"Crushing"_s, u"Hands between die and ram"_s, u"Mechanical"_s, {2, 1, 1}, {0, 0, 0});
    crushing->m_measures = u"Fixed guard and two-hand control"_s;
    crushing->m_personResponsible = u"Maintenance lead"_s;
    crushing->m_status = CHazardInfo::STATUS_ONGOING;
    crushing->m_frequency = 1;
    task->AddChild(std::move(crushing), false);
    auto shock = Hazard(u"Shock"_s, u"Damaged supply cable"_s, u"Electrical"_s, {1, 0, 0}, {-1, -1, -1});
    shock->m_comments = u"Cable routing to be checked"_s;
    task->AddChild(std::move(shock), false);
    return root;
}

// A process analysis of a packing line: one sub-process, half complete (lean data, which switches the
// lean view on as it loads), with a user, a task and a hazard scored only before risk reduction.
std::unique_ptr<CAnalysisInfo> PackingAnalysis()
{
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetName(u"Packing line"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    root->SetDescription(u"Carton packing"_s);
    root->SetAssessmentFlag(CAnalysisInfo::PRELIMINARY, 1);

    auto conveyorInfo = std::make_unique<CSubProcessInfo>(u"Conveyor"_s, 0);
    conveyorInfo->GetData().SetCompletionPercent(50);
    CQVInfo *conveyor = root->AddChild(std::move(conveyorInfo), false);
    CQVInfo *user = conveyor->AddChild(std::make_unique<CUserInfo>(u"Maintenance|Technician"_s, 0), false);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Replace belt"_s, 0), false);
    task->AddChild(Hazard(u"Entanglement"_s, u"Running belt"_s, u"Mechanical"_s, {1, 1, 0}, {-1, -1, -1}), false);
    return root;
}

// Renders analyses through the program with a library of the test's own; the expected texts were
// written by a first run and read against what a rendering must hold.
class PrintText : public CProgramTest
{
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString library = DataFolder() + u"/quillestra/Library"_s;
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(QFile::copy(kFixtures + u"/library/Machinery.qvd"_s, library + u"/Machinery.qvd"_s));
        // The program's settings name that checklist as the active one.
        const QString active = u"Machinery.qvd"_s;
        ASSERT_TRUE(m_settings.Store().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &active));
        ASSERT_TRUE(QDir().mkpath(ConfigFolder() + u"/Tarrowmere"_s));
        ASSERT_TRUE(QFile::copy(m_settings.UserFile(), SettingsFile()));
        m_settingsBefore = ReadFile(SettingsFile());
        m_manager.AddDocTemplate(std::make_unique<CQLXDocTemplate>([] { return std::make_unique<CQuillestraDoc>(); }));
    }

    // Saves root as a new analysis with the built-in base risk scoring system and copies of the files
    // attached.
    QString Save(std::unique_ptr<CAnalysisInfo> root, const QString &name, const QStringList &attached = {})
    {
        auto *doc = static_cast<CQuillestraDoc *>(m_manager.OnFileNew());
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return {};
        auto *model = dynamic_cast<CRiskModel *>(doc->GetRiskModel());
        EXPECT_NE(model, nullptr);
        if (model) {
            EXPECT_TRUE(CRiskModelList::LoadFromResource(*model, 0, CQuillestraDoc::CREATOR_THIS_PRODUCT));
        }
        doc->SetAnalysisInfo(std::move(root));
        for (const QString &file : attached)
            EXPECT_TRUE(doc->GetAttachments().AddFile(file, true, {}, false));
        const QString path = m_home.filePath(name);
        EXPECT_TRUE(doc->DoSave(path));
        doc->OnCloseDocument();
        return path;
    }

    QString Output() const { return m_home.filePath(u"out.txt"_s); }
    QString MakeFifo(const QString &name) const
    {
        const QString path = m_home.filePath(name);
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString LinkTo(const QString &target, const QString &name) const
    {
        const QString path = m_home.filePath(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    QString SettingsFile() const { return ConfigFolder() + u"/Tarrowmere/quillestra.conf"_s; }

    CScopedSettingsStore m_settings;
    CQLXDocManager m_manager;
    QByteArray m_settingsBefore;
};

struct SGoldenCase
{
    const char *label;
    std::unique_ptr<CAnalysisInfo> (*build)();
    const char *expected;
};

} // namespace

TEST_F(PrintText, RendersAnalysesAsTheExpectedText)
{
    const SGoldenCase cases[] = {
        {"product", &PressAnalysis, "press.txt"},
        {"process", &PackingAnalysis, "packing.txt"},
    };
    for (const SGoldenCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QString document = Save(c.build(), QString::fromLatin1(c.label) + u".qlx"_s);
        const QByteArray saved = ReadFile(document);
        QFile::remove(Output());

        const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
        const QString expectedPath = kFixtures + u'/' + QString::fromLatin1(c.expected);
        if (qEnvironmentVariableIsSet("QUILL_WRITE_GOLDEN")) {
            QFile::remove(expectedPath);
            QFile::copy(Output(), expectedPath);
        }
        EXPECT_EQ(ReadFile(Output()), ReadFile(expectedPath));
        // Nothing is written back: not the analysis, not the settings, not the library.
        EXPECT_EQ(ReadFile(document), saved);
        EXPECT_FALSE(QFile::exists(CStorageFile::LockFilePath(document)));
    }
    EXPECT_EQ(ReadFile(SettingsFile()), m_settingsBefore);
    EXPECT_EQ(QDir(DataFolder() + u"/quillestra/Library"_s).entryList(QDir::Files), QStringList{u"Machinery.qvd"_s});
    EXPECT_EQ(ReadFile(DataFolder() + u"/quillestra/Library/Machinery.qvd"_s),
        ReadFile(kFixtures + u"/library/Machinery.qvd"_s));
}

TEST_F(PrintText, FileThatCannotBeRenderedGivesAMessageAndNoOutput)
{
    const QString press = Save(PressAnalysis(), u"press.qlx"_s);

    // The same analysis with the stored schema of its root class beyond what this program reads.
    CStorage root;
    ASSERT_TRUE(ReadCompoundFile(press, root));
    const QByteArray contents = *root.GetStream(u"Contents"_s);
    QByteArray raised = contents;
    const qsizetype name = raised.indexOf("CProductAnalysisInfo");
    ASSERT_GT(name, 4);
    raised[name - 4] = char(0x7F);
    root.WriteStream(u"Contents"_s, raised);
    const QString newer = m_home.filePath(u"newer.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(root, newer));

    // The same analysis with a class name no program writes.
    QByteArray unknownClass = contents;
    unknownClass[name] = 'X';
    root.WriteStream(u"Contents"_s, unknownClass);
    const QString damagedTag = m_home.filePath(u"unknown-class.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(root, damagedTag));

    // Two bytes of zeros: a flat file that reads as no analysis at all.
    const QString zeros = m_home.filePath(u"zeros.qlx"_s);
    QFile zerosFile(zeros);
    ASSERT_TRUE(zerosFile.open(QIODevice::WriteOnly));
    zerosFile.write(QByteArray(2, '\0'));
    zerosFile.close();

    // A compound file whose "Contents" stream ends in the middle of the analysis.
    root.WriteStream(u"Contents"_s, contents.left(contents.size() / 2));
    const QString truncated = m_home.filePath(u"truncated.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(root, truncated));

    const QString garbage = m_home.filePath(u"garbage.qlx"_s);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an analysis");
    file.close();

    const struct
    {
        const char *label;
        QString document;
        QString message;
    } cases[] = {
        {"missing", m_home.filePath(u"missing.qlx"_s), u"Failed to open document."_s},
        {"damaged", garbage, u"Failed to open document."_s},
        {"truncated", truncated, u"Failed to open document."_s},
        {"newer", newer, u"It may have been created with a newer version of the software."_s},
        // A schema field beyond what this program reads may as well be damage: the file and the
        // record are named.
        {"newer record named",
            newer,
            newer + u": the record \"CProductAnalysisInfo\" is stored in layout 127, beyond the layout 2 this"_s},
        {"unknown class", damagedTag, u"Failed to open document."_s},
        // Two zero bytes are no signature of an old analysis: the file is not taken for one.
        {"no analysis", zeros, zeros + u" is not an analysis file."_s},
        {"fifo", MakeFifo(u"fifo.qlx"_s), u"not a regular file"_s},
        {"device", LinkTo(u"/dev/zero"_s, u"zero.qlx"_s), u"not a regular file"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A FIFO or a device is not read here either.
        const bool regular = QFileInfo(c.document).isFile();
        const QByteArray before = regular ? ReadFile(c.document) : QByteArray();
        const SProgramRun run = Start({u"--PrintText"_s, c.document, Output()});
        EXPECT_FALSE(run.crashed);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.document)) << run.errors.toStdString(); // the file asked for
        EXPECT_FALSE(QFile::exists(Output()));
        EXPECT_EQ(regular ? ReadFile(c.document) : QByteArray(), before);
    }
    EXPECT_EQ(ReadFile(SettingsFile()), m_settingsBefore);
}

TEST_F(PrintText, OutputThatIsNotARegularFileIsRefused)
{
    const QString press = Save(PressAnalysis(), u"press.qlx"_s);
    const QString fifo = MakeFifo(u"out.fifo"_s);
    const SProgramRun run = Start({u"--PrintText"_s, press, fifo});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(u"cannot replace "_s + fifo + u": it is not a regular file."_s))
        << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

TEST_F(PrintText, AFileNamedLikeTheLockFileIsNeverRemoved)
{
    const QString press = Save(PressAnalysis(), u"press.qlx"_s);
    const QString lockName = CStorageFile::LockFilePath(press);
    // The output may take the lock file's name: the text stays when the lock ends.
    SProgramRun run = Start({u"--PrintText"_s, press, lockName});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadFile(lockName).startsWith("Application: Hydraulic press\n"));

    // And a file of that name is not taken for a lock file.
    QFile notes(lockName);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("my notes\n");
    notes.close();
    run = Start({u"--PrintText"_s, press, Output()});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ReadFile(lockName), "my notes\n");
}

// The outline lists the items as the Identify Hazards tree shows them: by the checklist's order,
// hazards as stored, and each sub-process with the Details of its checklist entry, also one the
// checklist lacked until the analysis was opened.
// The program ends without freeing the analysis, but only after giving up what would outlive it.
TEST_F(PrintText, EndsLeavingNeitherTheLockNorTheAttachmentCopies)
{
    const QString notes = m_home.filePath(u"notes.txt"_s);
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("inspection notes\n");
    file.close();
    const QString document = Save(PressAnalysis(), u"press.qlx"_s, {notes});

    const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadFile(Output()).startsWith("Application: Hydraulic press\n"));
    EXPECT_FALSE(QFile::exists(CStorageFile::LockFilePath(document)));
    EXPECT_EQ(QDir(TempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST_F(PrintText, OrderFollowsChecklistLikeTheTree)
{
    const QString document = Save(MachineryAnalysis(), u"machinery.qlx"_s);
    const QByteArray saved = ReadFile(document);
    const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QString text = QString::fromUtf8(ReadFile(Output()));
    const qsizetype begin = text.indexOf(u"Hazard Identification:\n\n"_s);
    const qsizetype end = text.indexOf(u"\n\n\n"_s, begin);
    ASSERT_TRUE(begin >= 0 && end > begin);
    const QStringList outline = text.mid(begin, end - begin).split(u'\n').mid(2);
    EXPECT_EQ(outline,
        (QStringList{u"Line"_s,
            u"   Press"_s,
            u"   Type: Other"_s,
            u"   Details: Cell 4, line 2"_s,
            u"      Operator"_s,
            u"         Start up"_s,
            u"         Load parts"_s,
            u"            Electrical: Shock"_s,
            u"            Mechanical: Crushing"_s,
            u"      Maintenance|Technician"_s,
            u"   Conveyor"_s,
            u"   Type: Other"_s,
            u"   Mixer"_s,
            u"   Type: Other"_s,
            u"   Details: Tank 3"_s}));

    // Row by row the names are those of the arranged tree (hazards shown by their panes).
    QStringList names;
    static const QRegularExpression column(u"^ *(Type|Details|Completion %): "_s);
    for (const QString &line : outline) {
        if (line.contains(column))
            continue;
        const qsizetype depth = (line.size() - line.trimmed().size()) / 3;
        const QString name = line.trimmed().section(u": "_s, -1);
        names << QString(2 * int(depth), u' ') + name;
    }
    EXPECT_EQ(names, ArrangedMachineryNames());
    EXPECT_EQ(ReadFile(document), saved);
    EXPECT_EQ(ReadFile(DataFolder() + u"/quillestra/Library/Machinery.qvd"_s),
        ReadFile(kFixtures + u"/library/Machinery.qvd"_s));
}

// "make run" renders the sample analysis bundled with the program.
TEST_F(PrintText, RendersTheBundledSample)
{
    const QString sample = m_home.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), sample));
    const SProgramRun run = Start({u"--PrintText"_s, sample, Output()});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadFile(Output()).startsWith("Application: Sample hydraulic press\n"));
}

namespace {

// The form an older writer gave a text: the UTF-16 marker, then the length in characters and the
// characters as UTF-16LE.
QByteArray Utf16StoredText(const QString &text)
{
    QByteArray bytes("\xFF\xFE\xFF", 3);
    bytes.append(char(text.size()));
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

// Texts stored in the UTF-16 form render in the code page of the system's language, and under the C
// locale in Windows-1252, with "?" for what a code page lacks.
TEST_F(PrintText, RendersUtf16StoredTextsInTheCodePageOfTheLocale)
{
    const struct
    {
        const char *line;
        QString placeholder;
        QString text;
    } texts[] = {
        {"Application: ", u"PLACEHOLDER-NAME"_s, u"Zakład chemiczny, Łukasz Wróbel"_s},
        {"Description: ", u"PLACEHOLDER-DESCRIPTION"_s, u"安全評価"_s},
        {"Company: ", u"PLACEHOLDER-COMPANY-NAME"_s, u"Оценка риска"_s},
    };
    auto root = PressAnalysis();
    root->SetName(texts[0].placeholder);
    root->SetDescription(texts[1].placeholder);
    root->SetCompany(texts[2].placeholder);
    const QString compound = Save(std::move(root), u"placeholders.qlx"_s);
    // The archive is kept as an old flat file of its own, its placeholders in the UTF-16 form.
    CStorageFile storage;
    ASSERT_TRUE(storage.Open(compound, nullptr, nullptr, true));
    std::optional<QByteArray> contents =
        storage.GetRoot().ReadStream(QString::fromLatin1(CStorageFile::CONTENTS_STREAM));
    ASSERT_TRUE(contents.has_value());
    for (const auto &t : texts) {
        const QByteArray stored = char(t.placeholder.size()) + t.placeholder.toLatin1();
        ASSERT_EQ(contents->count(stored), 1) << t.placeholder.toStdString();
        contents->replace(stored, Utf16StoredText(t.text));
    }
    const QString document = m_home.filePath(u"utf16.qlx"_s);
    QFile flat(document);
    ASSERT_TRUE(flat.open(QIODevice::WriteOnly));
    ASSERT_EQ(flat.write(*contents), contents->size());
    flat.close();

    const struct
    {
        const char *locale;
        int codePage;
    } cases[] = {{"pl_PL.UTF-8", 1250}, {"ja_JP.UTF-8", 932}, {"ru_RU.UTF-8", 1251}, {"C", 1252}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        m_locale = QString::fromLatin1(c.locale);
        QFile::remove(Output());
        const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
        EXPECT_FALSE(run.crashed);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QByteArray output = '\n' + ReadFile(Output());
        const CAnsiCodePage &page = *CAnsiCodePage::Find(c.codePage);
        for (const auto &t : texts) {
            const QByteArray line = '\n' + QByteArray(t.line) + page.Encode(t.text) + '\n';
            EXPECT_TRUE(output.contains(line)) << line.toHex(' ').constData();
        }
    }
}

// An analysis open in the program holds its lock: a rendering, which only reads, renders it without a
// question and leaves the lock to its holder.
TEST_F(PrintText, RendersAnAnalysisOpenInTheProgramWithoutAsking)
{
    const QString document = Save(PressAnalysis(), u"press.qlx"_s);
    const QByteArray saved = ReadFile(document);
    CFileLock held(CStorageFile::LockFilePath(document));
    ASSERT_TRUE(held.TryLock());
    const QByteArray lock = ReadFile(CStorageFile::LockFilePath(document));

    const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    EXPECT_EQ(ReadFile(Output()), ReadFile(kFixtures + u"/press.txt"_s));
    EXPECT_EQ(ReadFile(document), saved);
    EXPECT_EQ(ReadFile(CStorageFile::LockFilePath(document)), lock);
}

// Bytes a file kept from another code page are a "?" in every line of the rendering, the header's
// too, and what follows them in the line is written as it is.
TEST_F(PrintText, KeptBytesAreQuestionMarksInEveryLine)
{
    auto root = PressAnalysis();
    // "ć" of a Polish system is 0xE6, which a Japanese system reads as a lead byte without its trail.
    root->SetDescription(u"Prasa ć"_s);
    root->SetCompany(u"ć 2"_s);
    root->SetSources(u"Norma ć"_s);
    CHazardInfo *crushing = static_cast<CHazardInfo *>(
        root->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s)->FindChildByName(u"Crushing"_s));
    ASSERT_NE(crushing, nullptr);
    crushing->m_cause = u"Zgniecenie ć"_s;
    QString document;
    {
        const CScopedAnsiCodePage polish(1250);
        document = Save(std::move(root), u"polish.qlx"_s);
    }
    m_locale = u"ja_JP.UTF-8"_s;
    const SProgramRun run = Start({u"--PrintText"_s, document, Output()});
    EXPECT_FALSE(run.crashed);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray output = ReadFile(Output());
    EXPECT_FALSE(output.contains('\xE6')) << output.constData();
    for (const char *line : {"\nDescription: Prasa ?\n",
             "\nCompany: ? 2\n",
             "\nSources: Norma ?\n",
             "\nCause/Failure Mode: Zgniecenie ?\n"}) {
        EXPECT_TRUE(output.contains(line)) << line;
    }
}
