#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>

#include "app/RecordClasses.h"
#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "mobile/MobileLimits.h"
#include "mobile/MobilePackage.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileStringIds.h"
#include "mobile/MobileXml.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/mobile/MobileTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

const QString kFixtures = QStringLiteral(QUILL_FIXTURES_DIR "/mobile");
const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample with a non-ASCII description and two photos: one in the set of its first hazard, one in
// a set no hazard uses.
class MobileExchange : public MobileTest
{
protected:
    void SetUp() override
    {
        MobileTest::SetUp();
        ASSERT_FALSE(GetRecordClasses().empty());
        const QString copy = FilePath(u"sample.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_source.OnOpenDocument(copy));
        // The sample's system carries the name the default library gives it; under the built-in
        // system's own name it is the exact match the mobile product knows.
        dynamic_cast<CRiskModel *>(m_source.GetRiskModel())->SetName(GetRiskOnlyModel(1)->GetName());
        CAnalysisInfo &analysis = *m_source.GetAnalysisInfo();
        analysis.SetDescription(u"Prüfstand für Pressen – 5 € je Teil"_s);
        const QList<CHazardInfo *> hazards = Hazards(analysis);
        ASSERT_EQ(hazards.size(), 3);
        ASSERT_EQ(AddPhotosToHazard(
                      analysis.GetPhotoSets(), hazards[0]->m_photos, {Photo(u"press.jpg"_s)}, m_source.GetAttachments())
                      .added,
            1);
        FindHazardPhotoSet(analysis.GetPhotoSets(), hazards[0]->m_photos)->SetName(u"Press guarding"_s);
        hazards[0]->m_photos.SetName(u"Press guarding"_s);
        CPhotoSetInfo *loose = analysis.GetPhotoSets().AddNew(nullptr);
        ASSERT_EQ(AddPhotosToSet(*loose, {Photo(u"hall.jpg"_s)}, m_source.GetAttachments()).added, 1);
        ASSERT_TRUE(m_imported.OnNewDocument());
    }

    QString Photo(const QString &name)
    {
        const QString path = FilePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("JPEG of " + name.toUtf8());
        return path;
    }

    CRiskModel &SourceSystem() { return *dynamic_cast<CRiskModel *>(m_source.GetRiskModel()); }

    // Exports the sample through the command and returns the package's project file.
    QByteArray Export(const QString &package)
    {
        SRecordingHost host;
        host.document = &m_source;
        m_fileDialogs.fileNames << package;
        RunExportMobileProject(host.Make());
        CMobileWorkFolder folder;
        if (!UnpackMobilePackage(package, folder.Path()))
            return {};
        return ReadAll(folder.FilePath(u"quillestra.xml"_s));
    }

    // Imports the package through the command into the second document.
    void Import(const QString &package)
    {
        SRecordingHost host;
        host.emptyDocument = &m_imported;
        m_fileDialogs.fileNames << package;
        RunImportMobileProject(host.Make());
        EXPECT_EQ(host.views, QStringList{u"analysis"_s});
    }

    // The hazards of both documents in order, with what travels between them compared.
    void ExpectSameHazards(bool secondFactor)
    {
        const QList<CHazardInfo *> before = Hazards(*m_source.GetAnalysisInfo());
        const QList<CHazardInfo *> after = Hazards(*m_imported.GetAnalysisInfo());
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype k = 0; k < before.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(after[k]->GetName(), before[k]->GetName());
            EXPECT_EQ(after[k]->GetParent()->GetName(), before[k]->GetParent()->GetName());
            EXPECT_EQ(after[k]->GetParent()->GetParent()->GetName(), before[k]->GetParent()->GetParent()->GetName());
            EXPECT_EQ(after[k]->m_category, before[k]->m_category);
            EXPECT_EQ(after[k]->m_cause, before[k]->m_cause);
            EXPECT_EQ(after[k]->m_measures, before[k]->m_measures);
            EXPECT_EQ(after[k]->m_status, before[k]->m_status);
            EXPECT_EQ(after[k]->m_statusDate, before[k]->m_statusDate);
            EXPECT_EQ(after[k]->m_initialLevels[0], before[k]->m_initialLevels[0]);
            EXPECT_EQ(after[k]->m_finalLevels[0], before[k]->m_finalLevels[0]);
            EXPECT_EQ(after[k]->m_initialLevels[1], secondFactor ? before[k]->m_initialLevels[1] : -1);
            EXPECT_EQ(after[k]->m_finalLevels[1], secondFactor ? before[k]->m_finalLevels[1] : -1);
        }
    }

    // The photos travel as files: each set keeps the bytes of its photo.
    void ExpectSamePhotos()
    {
        CAnalysisInfo &analysis = *m_imported.GetAnalysisInfo();
        const CPhotoSetList &sets = analysis.GetPhotoSets();
        ASSERT_EQ(sets.GetSize(), 2);
        auto photoBytes = [this](const CPhotoSetInfo &set) {
            return set.GetPhotoIds().size() == 1
                ? ReadAll(m_imported.GetAttachments().GetAttachmentFile(GetPictureName(int(set.GetPhotoIds()[0]))))
                : QByteArray();
        };
        EXPECT_EQ(photoBytes(*sets.GetAt(0)), "JPEG of hall.jpg");
        const CPhotoSetInfo *hazardSet = FindHazardPhotoSet(sets, Hazards(analysis)[0]->m_photos);
        ASSERT_NE(hazardSet, nullptr);
        EXPECT_EQ(photoBytes(*hazardSet), "JPEG of press.jpg");
    }

    CQuillestraDoc m_source;
    CQuillestraDoc m_imported;
};

TEST_F(MobileExchange, TwoFactorRoundTripWritesTheExpectedFileAndReadsItBack)
{
    const QByteArray xml = Export(FilePath(u"press.qvz"_s));
    EXPECT_EQ(Shown(), QStringList{MobileExportedMessage()});
    EXPECT_EQ(xml, ReadAll(kFixtures + u"/sample-two-factor.xml"_s));
    EXPECT_EQ(LeftInTemp(), QStringList());

    Import(FilePath(u"press.qvz"_s));
    const CAnalysisInfo &analysis = *m_imported.GetAnalysisInfo();
    EXPECT_FALSE(analysis.IsProcess());
    EXPECT_EQ(analysis.GetName(), m_source.GetAnalysisInfo()->GetName());
    EXPECT_EQ(analysis.GetDescription(), u"Prüfstand für Pressen – 5 € je Teil"_s);
    EXPECT_EQ(analysis.GetAnalysts(), m_source.GetAnalysisInfo()->GetAnalysts());
    EXPECT_EQ(m_imported.GetRiskModel()->GetName(), GetRiskOnlyModel(1)->GetName());
    EXPECT_FALSE(m_imported.IsModified());
    ExpectSameHazards(true);
    ExpectSamePhotos();
    EXPECT_EQ(LeftInTemp(), QStringList());
}

// A round trip brings back only what the format carries: the export's success says what stays
// behind, and that an import makes a new analysis.
TEST_F(MobileExchange, SuccessNamesWhatAMobileProjectDoesNotCarry)
{
    Export(FilePath(u"press.qvz"_s));
    const QList<CScriptedPrompt::Shown> &shown = m_prompt->GetShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, LoadResString(IDS_EXPORTED_TITLE));
    const QString &text = shown[0].text;
    EXPECT_TRUE(text.startsWith(LoadResString(IDS_MOBILE_EXPORTED) + u"\n\n"_s)) << text.toStdString();
    for (const QString &left : {u"Product Identifier"_s,
             u"Lifecycle Stage"_s,
             u"Alternative Method"_s,
             u"task tags"_s,
             u"Person Responsible"_s,
             u"Reference"_s,
             u"hyperlinks"_s,
             u"control systems"_s,
             u"links to them"_s,
             u"sub-process level"_s,
             u"photo sets"_s,
             u"makes a new analysis"_s})
        EXPECT_TRUE(text.contains(left)) << left.toStdString();
}

// The companion's file holds the code page's text only: before the export is reported done, the user is told
// which texts hold characters it cannot, and the file keeps its encoding.
TEST_F(MobileExchange, TextsTheCompanionCannotHoldAreNamedBeforeSuccess)
{
    CHazardInfo &hazard = *Hazards(*m_source.GetAnalysisInfo())[0];
    hazard.SetName(u"Presse 中文 € ✓"_s);
    hazard.m_comments = u"<b>≥ 5</b>"_s;
    m_source.GetAnalysisInfo()->SetCompany(u"Müller & Söhne"_s);
    const QByteArray xml = Export(FilePath(u"press.qvz"_s));

    const QString owners = u"User \"%1\" > Task \"%2\" > Hazard \"Presse 中文 € ✓\""_s.arg(
        hazard.GetParent()->GetParent()->GetName(), hazard.GetParent()->GetName());
    EXPECT_EQ(Shown(),
        (QStringList{FormatResString(IDS_MOBILE_CHARACTERS_LOST, {owners + u": Name\n"_s + owners + u": Comments"_s}),
            MobileExportedMessage()}));
    EXPECT_TRUE(xml.contains("<Name>Presse ?? \x80 ?</Name>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<Comments>&lt;b&gt;? 5&lt;/b&gt;</Comments>")) << xml.constData();
}

namespace {

// The project as a strict XML reader reads it: every byte in the encoding the file declares, through
// the system's converter as XML readers use it; nothing when a byte is not one of that encoding or the
// document is not well formed.
std::optional<QString> ReadStrictly(const QByteArray &xml)
{
    const qsizetype start = xml.indexOf("encoding=\"") + 10;
    const QByteArray encoding = xml.mid(start, xml.indexOf('"', start) - start);
    const iconv_t reader = iconv_open("UTF-16LE", encoding.constData());
    if (reader == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QString text(xml.size(), Qt::Uninitialized);
    char *in = const_cast<char *>(xml.constData());
    size_t inLeft = size_t(xml.size());
    char *out = reinterpret_cast<char *>(text.data());
    size_t outLeft = size_t(text.size()) * 2;
    const bool converted = iconv(reader, &in, &inLeft, &out, &outLeft) != size_t(-1);
    iconv_close(reader);
    if (!converted)
        return std::nullopt;
    text.truncate(text.size() - qsizetype(outLeft / 2));
    QXmlStreamReader document(text);
    while (!document.atEnd())
        document.readNext();
    if (document.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// A byte 0x80-0x9F that Windows-1252 leaves undefined, kept in an analysis, is no byte of the encoding
// the project declares: it is written as "?", named to the user, and a strict reader reads the file.
TEST_F(MobileExchange, UndefinedWesternBytesKeepTheProjectReadable)
{
    const CScopedAnsiCodePage western(1252);
    CHazardInfo &hazard = *Hazards(*m_source.GetAnalysisInfo())[0];
    hazard.m_comments = DecodeAnsi(QByteArray("Fl\x81gel"));
    ASSERT_EQ(hazard.m_comments, u"Fl\u0081gel"_s);
    const QByteArray xml = Export(FilePath(u"press.qvz"_s));

    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"));
    EXPECT_TRUE(xml.contains("<Comments>Fl?gel</Comments>")) << xml.constData();
    const std::optional<QString> read = ReadStrictly(xml);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->contains(u"<Comments>Fl?gel</Comments>"_s));
    const QString owners = u"User \"%1\" > Task \"%2\" > Hazard \"%3\""_s.arg(
        hazard.GetParent()->GetParent()->GetName(), hazard.GetParent()->GetName(), hazard.GetName());
    EXPECT_EQ(Shown(),
        (QStringList{
            FormatResString(IDS_MOBILE_CHARACTERS_LOST, {owners + u": Comments"_s}), MobileExportedMessage()}));
}

// On a system of another language the project is written in its code page and says so: the hazard's
// letters travel to the companion and back.
TEST_F(MobileExchange, ExportUnderEachLocaleKeepsTheLettersOfItsLanguage)
{
    const struct
    {
        int codePage;
        QString text;
    } languages[] = {
        {1250, u"Zakład chemiczny, Łukasz Wróbel"_s},
        {1253, u"Ασφάλεια μηχανής"_s},
        {1251, u"Оценка риска"_s},
        {1254, u"İş güvenliği şoförü"_s},
        {932, u"安全評価"_s},
    };
    m_source.GetAnalysisInfo()->SetDescription(u"Press test stand"_s);
    for (const auto &language : languages) {
        SCOPED_TRACE(language.codePage);
        const CScopedAnsiCodePage chosen(language.codePage);
        Hazards(*m_source.GetAnalysisInfo())[0]->SetName(language.text);
        const QString package = FilePath(u"press-%1.qvz"_s.arg(language.codePage));
        m_prompt.Get().ClearShown();
        const QByteArray xml = Export(package);
        EXPECT_EQ(Shown(), QStringList{MobileExportedMessage()});
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"" + ActiveAnsiCodePage().XmlName() + "\"?>\n"));
        EXPECT_TRUE(xml.contains("<Name>" + EncodeAnsi(language.text) + "</Name>"));

        CQuillestraDoc imported;
        ASSERT_TRUE(imported.OnNewDocument());
        SRecordingHost host;
        host.emptyDocument = &imported;
        m_fileDialogs.fileNames << package;
        RunImportMobileProject(host.Make());
        ASSERT_NE(imported.GetAnalysisInfo(), nullptr);
        EXPECT_EQ(Hazards(*imported.GetAnalysisInfo())[0]->GetName(), language.text);
    }
}

// Risk Only exports factor 1 as InitialRisk1 and FinalRisk1: import reads those, and leaves the
// second factor unset.
TEST_F(MobileExchange, RiskOnlyRoundTripKeepsFactorOneAndNoSecondFactor)
{
    SourceSystem().Copy(*GetRiskOnlyModel(0));
    const QByteArray xml = Export(FilePath(u"press.qvz"_s));
    EXPECT_EQ(Shown(), QStringList{MobileExportedMessage()});
    EXPECT_EQ(xml, ReadAll(kFixtures + u"/sample-risk-only.xml"_s));

    Import(FilePath(u"press.qvz"_s));
    EXPECT_EQ(m_imported.GetRiskModel()->GetName(), GetRiskOnlyModel(0)->GetName());
    ExpectSameHazards(false);
    ExpectSamePhotos();
}

// A photo whose attachment is gone asks; No abandons the export: no package, and the photos copied
// so far are gone with the working folder.
TEST_F(MobileExchange, AbandonedExportLeavesNoPackageAndNoCopies)
{
    const CPhotoSetList &sets = m_source.GetAnalysisInfo()->GetPhotoSets();
    m_source.GetAttachments().RemoveAttachment(GetPictureName(int(sets.GetAt(0)->GetPhotoIds()[0])));
    m_prompt->QueueAnswer(IDNO);
    const QString package = FilePath(u"press.qvz"_s);
    Export(package);
    EXPECT_EQ(Shown(), QStringList{FormatResString(IDS_MOBILE_PHOTO_FAILED, {u"1"_s, u"Press guarding"_s})});
    EXPECT_FALSE(QFileInfo::exists(package));
    EXPECT_EQ(LeftInTemp(), QStringList());
}

// Yes goes on: that Photo has no Id, and the next photo takes the next number.
TEST_F(MobileExchange, PhotoErrorAnsweredYesSkipsThatPhotoOnly)
{
    const CPhotoSetList &sets = m_source.GetAnalysisInfo()->GetPhotoSets();
    m_source.GetAttachments().RemoveAttachment(GetPictureName(int(sets.GetAt(0)->GetPhotoIds()[0])));
    m_prompt->QueueAnswer(IDYES);
    const std::unique_ptr<SXmlElement> root = ParseMobileXml(Export(FilePath(u"press.qvz"_s)));
    ASSERT_NE(root, nullptr);
    const QByteArray xml = WriteMobileXml(*root);
    EXPECT_TRUE(xml.contains("<Photo/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<LastPhotoId>2</LastPhotoId>"));
    EXPECT_TRUE(xml.contains("<Id>1</Id>"));
    EXPECT_FALSE(xml.contains("<Id>2</Id>"));
}

TEST_F(MobileExchange, ProcessAnalysisExportsTheChosenSubProcessOnly)
{
    auto process = std::make_unique<CProcessAnalysisInfo>();
    process->SetName(u"Line"_s);
    process->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    for (const QString &name : {u"Mixer"_s, u"Press"_s}) {
        CQVInfo *station = process->AddChild(std::make_unique<CSubProcessInfo>(name, 0), false);
        CQVInfo *user = station->AddChild(std::make_unique<CUserInfo>(name + u" operator"_s, 0), false);
        user->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
    }
    const CQVInfo *press = process->GetChildren().GetAt(1);
    m_source.SetAnalysisInfo(std::move(process));

    SRecordingHost host;
    host.document = &m_source;
    host.subProcess = press;
    m_fileDialogs.fileNames << FilePath(u"line.qvz"_s);
    RunExportMobileProject(host.Make());
    EXPECT_EQ(host.subProcessQuestions, 1);
    ASSERT_EQ(m_fileDialogs.requests.size(), 1);
    EXPECT_EQ(m_fileDialogs.requests[0].fileName, u"Line (Press)"_s);
    EXPECT_EQ(m_fileDialogs.requests[0].defaultSuffix, u"qvz"_s);

    Import(FilePath(u"line.qvz"_s));
    const CQVChildArray &users = m_imported.GetAnalysisInfo()->GetChildren();
    ASSERT_EQ(users.GetSize(), 1);
    EXPECT_EQ(users.GetAt(0)->GetName(), u"Press operator"_s);
}

// Cancel in the sub-process choice ends the export before any file is asked for.
TEST_F(MobileExchange, CancelledSubProcessChoiceExportsNothing)
{
    auto process = std::make_unique<CProcessAnalysisInfo>();
    process->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    m_source.SetAnalysisInfo(std::move(process));
    SRecordingHost host;
    host.document = &m_source;
    RunExportMobileProject(host.Make());
    EXPECT_EQ(host.subProcessQuestions, 1);
    EXPECT_TRUE(m_fileDialogs.requests.isEmpty());
    EXPECT_EQ(Shown(), QStringList());
}

// The questions the analysis's own system needs before it is exported.
TEST_F(MobileExchange, SystemThatOnlyResemblesABuiltInOneAsksFirst)
{
    const struct
    {
        const char *label;
        int builtIn;
        bool rename;
        bool redescribe;
        int answer;
        QStringList shown;
        bool exported;
    } cases[] = {
        {"description_only", 0, false, true, IDYES, {MobileExportedMessage()}, true},
        {"risk_only_renamed_yes",
            0,
            true,
            false,
            IDYES,
            {LoadResString(IDS_RISK_ONLY_COMPATIBLE), MobileExportedMessage()},
            true},
        {"risk_only_renamed_no", 0, true, false, IDNO, {LoadResString(IDS_RISK_ONLY_COMPATIBLE)}, false},
        {"two_factor_renamed",
            1,
            true,
            false,
            IDYES,
            {LoadResString(IDS_TR3_COMPATIBLE), MobileExportedMessage()},
            true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        SourceSystem().Copy(*GetRiskOnlyModel(c.builtIn));
        const QString renamed = u"Our own"_s;
        const QString description = u"Edited"_s;
        if (c.rename)
            SourceSystem().SetInfo(0, 0, 0, &renamed, 0);
        if (c.redescribe)
            SourceSystem().SetInfo(3, 0, 0, &description, 0);
        m_prompt->ClearShown();
        m_prompt->QueueAnswer(c.answer);
        const QString package = FilePath(QString::fromLatin1(c.label) + u".qvz"_s);
        m_fileDialogs.fileNames.clear();
        Export(package);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(QFileInfo::exists(package), c.exported);
    }
}

TEST_F(MobileExchange, SystemWithOtherLevelCountsIsRefused)
{
    // A built-in system of the control-system assessment whose risk levels differ from both.
    const int riskLevels = 10;
    const CRiskModel *other = nullptr;
    for (int type = 0; type < 8 && !other; ++type) {
        const CRiskModel *candidate = GetBuiltInSafetyRiskModel(type, true);
        if (candidate && candidate->IsLoaded()
            && candidate->GetInfo(riskLevels, 1, 0, 0, nullptr)
                != GetRiskOnlyModel(0)->GetInfo(riskLevels, 1, 0, 0, nullptr)
            && candidate->GetInfo(riskLevels, 1, 0, 0, nullptr)
                != GetRiskOnlyModel(1)->GetInfo(riskLevels, 1, 0, 0, nullptr))
            other = candidate;
    }
    ASSERT_NE(other, nullptr);
    SourceSystem().Copy(*other);
    Export(FilePath(u"press.qvz"_s));
    EXPECT_EQ(Shown(), QStringList{LoadResString(IDS_RISK_SYSTEM_INCOMPATIBLE)});
    EXPECT_TRUE(m_fileDialogs.requests.isEmpty());
}

// A newer schema asks; No ends silently with the placeholder, Yes imports. A newer base schema is
// refused with its own message.
TEST_F(MobileExchange, NewerSchemasAskOrAreRefused)
{
    const struct
    {
        const char *label;
        QByteArray attributes;
        int answer;
        QStringList shown;
        QString view;
    } cases[] = {
        {"newer_declined",
            "schema=\"2\" baseschema=\"1\"",
            IDNO,
            {LoadResString(IDS_MOBILE_NEWER_SCHEMA)},
            u"placeholder"_s},
        {"newer_accepted",
            "schema=\"2\" baseschema=\"1\"",
            IDYES,
            {LoadResString(IDS_MOBILE_NEWER_SCHEMA)},
            u"analysis"_s},
        {"newer_base",
            "schema=\"1\" baseschema=\"2\"",
            IDYES,
            {LoadResString(IDS_MOBILE_UNSUPPORTED)},
            u"placeholder"_s},
        {"no_schema", "", IDYES, {}, u"analysis"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMobileWorkFolder source;
        QFile xml(source.FilePath(u"quillestra.xml"_s));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write("<quillestra " + c.attributes + "><AnalysisInfo><Name>Press</Name></AnalysisInfo></quillestra>");
        xml.close();
        const QString package = FilePath(QString::fromLatin1(c.label) + u".qvz"_s);
        ASSERT_TRUE(PackMobilePackage(source.Path(), package));
        m_prompt->ClearShown();
        m_prompt->QueueAnswer(c.answer);
        SRecordingHost host;
        host.emptyDocument = &m_imported;
        m_fileDialogs.fileNames = {package};
        RunImportMobileProject(host.Make());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(host.views, QStringList{c.view});
    }
}

// A project written in UTF-8 may hold characters the analysis file cannot store: the import shows
// them, and tells at once which texts a save changes, and into what.
TEST_F(MobileExchange, ImportedTextsTheFileCannotStoreAreNamed)
{
    CMobileWorkFolder source;
    QFile xml(source.FilePath(u"quillestra.xml"_s));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><quillestra><AnalysisInfo><Name>Łódź café</Name>"
              "<Description>Prüfstand</Description></AnalysisInfo></quillestra>"_s.toUtf8());
    xml.close();
    const QString package = FilePath(u"utf8.qvz"_s);
    ASSERT_TRUE(PackMobilePackage(source.Path(), package));
    m_prompt->ClearShown();
    SRecordingHost host;
    host.emptyDocument = &m_imported;
    m_fileDialogs.fileNames = {package};
    RunImportMobileProject(host.Make());
    EXPECT_EQ(host.views, QStringList{u"analysis"_s});
    EXPECT_EQ(m_imported.GetAnalysisInfo()->GetName(), u"Łódź café"_s);
    EXPECT_EQ(Shown(), QStringList{FormatResString(IDS_MOBILE_IMPORT_CHARACTERS_LOST, {u"Analysis: Name"_s})});
    EXPECT_TRUE(Shown().value(0).contains(u"(?)"_s));
}

// The sample, made to pass one of the import's limits. The sample itself exports two photos (one in
// its first hazard's set, one in a set no hazard uses) and a project file of a few kilobytes.
class ExportPastLimitTest;
struct SExportLimitCase
{
    const char *label;
    void (*make)(ExportPastLimitTest &test);
    QStringList passed; // the lines that name each limit passed; empty: only checked to be there
    const char *named = nullptr; // with no lines given: the start of the line that must be there
};
void PrintTo(const SExportLimitCase &c, std::ostream *os)
{
    *os << c.label;
}

class ExportPastLimitTest : public MobileExchange, public testing::WithParamInterface<SExportLimitCase>
{
public:
    CQVInfo &Task() { return *Hazards(*m_source.GetAnalysisInfo())[0]->GetParent(); }

    CHazardInfo &AddHazard()
    {
        return *static_cast<CHazardInfo *>(
            Task().AppendChild(std::make_unique<CHazardInfo>(u"Cut"_s, QString(), u"Mechanical"_s, 0)));
    }

    // Photos of the given numbers and size (sparse files, taking no space) among the attachments.
    QList<quint32> AttachPhotos(int first, int count, qint64 bytes)
    {
        QList<quint32> numbers;
        for (int number = first; number < first + count; ++number) {
            const QString path = FilePath(u"attached%1.jpg"_s.arg(number));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bytes));
            file.close();
            EXPECT_TRUE(m_source.GetAttachments().AddAttachmentMove(path, GetPictureName(number)));
            numbers.append(quint32(number));
        }
        return numbers;
    }

    // New hazards that each show the same photos.
    void AddHazardsSharing(int hazards, const QList<quint32> &numbers)
    {
        for (int k = 0; k < hazards; ++k) {
            CHazardInfo &hazard = AddHazard();
            hazard.m_photos.SetId(100);
            hazard.m_photos.GetPhotoIds() = numbers;
        }
    }

    int Items()
    {
        int items = 0;
        const CQVChildArray &users = m_source.GetAnalysisInfo()->GetChildren();
        for (int u = 0; u < users.GetSize(); ++u) {
            items += 1 + users.GetAt(u)->GetChildren().GetSize();
            for (int t = 0; t < users.GetAt(u)->GetChildren().GetSize(); ++t)
                items += users.GetAt(u)->GetChildren().GetAt(t)->GetChildren().GetSize();
        }
        return items;
    }
};

const SExportLimitCase kExportLimitCases[] = {
    {"items",
        [](ExportPastLimitTest &t) {
            while (t.Items() <= MAX_IMPORTED_ITEMS)
                t.AddHazard();
        },
        {u"Users, tasks and hazards together: 2001, 1 more than a mobile project may hold (2000)"_s}},
    // 20 hazards that share a set of 60 photos: the export writes each photo once for each hazard.
    {"photos",
        [](ExportPastLimitTest &t) { t.AddHazardsSharing(20, t.AttachPhotos(100, 60, 16)); },
        {u"Photos: 1202, 203 more than a mobile project may hold (999)"_s,
            u"A photo that several hazards show counts once for each of them."_s}},
    {"entries",
        [](ExportPastLimitTest &t) { t.AddHazardsSharing(70, t.AttachPhotos(100, 60, 16)); },
        {u"Files in the package: 4203, 107 more than a mobile project may hold (4096)"_s,
            u"Photos: 4202, 3203 more than a mobile project may hold (999)"_s,
            u"A photo that several hazards show counts once for each of them."_s}},
    {"entry_bytes",
        [](ExportPastLimitTest &t) { t.AddHazardsSharing(1, t.AttachPhotos(100, 1, 65 << 20)); },
        {u"Size of one file: 65.0 MiB, 1.0 MiB more than a mobile project may hold (64.0 MiB)"_s}},
    {"package_bytes",
        [](ExportPastLimitTest &t) { t.AddHazardsSharing(17, t.AttachPhotos(100, 1, MAX_PACKAGE_ENTRY_BYTES)); },
        {u"Size of all files: 1.1 GiB, 64.0 MiB more than a mobile project may hold (1.0 GiB)"_s}},
    {"project_file",
        [](ExportPastLimitTest &t) { t.AddHazard().m_comments = QString(17 << 20, u'x'); },
        {u"Size of the project file: 17.0 MiB, 1.0 MiB more than a mobile project may hold (16.0 MiB)"_s}},
    // One photo shown 25,000 times: a photo element each (and a file each).
    {"elements",
        [](ExportPastLimitTest &t) { t.AddHazardsSharing(1, QList<quint32>(25000, t.AttachPhotos(100, 1, 16)[0])); },
        {},
        "Elements of the project file: 500"},
};

// An export whose package its own import would refuse, or take in only partly, writes nothing and
// tells which limits the package would pass and by how much; it said "exported successfully" before.
TEST_P(ExportPastLimitTest, WritesNothingAndNamesTheLimit)
{
    GetParam().make(*this);
    const QString package = FilePath(u"past.qvz"_s);
    SRecordingHost host;
    host.document = &m_source;
    m_fileDialogs.fileNames << package;
    RunExportMobileProject(host.Make());

    const QList<CScriptedPrompt::Shown> &shown = m_prompt->GetShown();
    ASSERT_EQ(shown.size(), 1) << Shown().join(u"\n---\n"_s).toStdString();
    EXPECT_EQ(shown[0].caption, LoadResString(IDS_EXPORT_FAILED_TITLE));
    if (!GetParam().passed.isEmpty()) {
        EXPECT_EQ(shown[0].text, FormatResString(IDS_MOBILE_EXPORT_PAST_LIMITS, {GetParam().passed.join(u'\n')}));
    } else {
        const QString named = QString::fromLatin1(GetParam().named);
        EXPECT_TRUE(shown[0].text.contains(u'\n' + named)) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(u"more than a mobile project may hold (50000)"_s));
    }
    EXPECT_FALSE(QFileInfo::exists(package));
    EXPECT_EQ(LeftInTemp(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Limits, ExportPastLimitTest, testing::ValuesIn(kExportLimitCases), [](const auto &info) {
    return std::string(info.param.label);
});

} // namespace
