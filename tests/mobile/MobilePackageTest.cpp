#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/formats/ZipArchive.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "mobile/MobilePackage.h"
#include "mobile/MobileStringIds.h"
#include "platform/storage/TempFolders.h"
#include "tests/mobile/MobileTestSupport.h"
#include "tests/mobile/PackageBuilder.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kProject = "<quillestra schema=\"1\" baseschema=\"1\"><AnalysisInfo><Name>Press</Name>"
                            "</AnalysisInfo></quillestra>";
const QByteArray kProjectWithPhoto = "<quillestra schema=\"1\" baseschema=\"1\"><AnalysisInfo><Name>Press</Name>"
                                     "</AnalysisInfo><Photos><Photo><Id>1</Id></Photo></Photos></quillestra>";

// A prompt service that kills the process, as a user may while the import waits for an answer.
class CKillingPrompt final : public IPromptService
{
public:
    int MessageBox(const QString &, unsigned) override
    {
        raise(SIGKILL);
        return PromptButtons::IDNO;
    }
    bool HasVisibleMainWindow() const override { return false; }
};

struct SEntry
{
    QByteArray name;
    QByteArray data;
    bool link = false;
    quint64 declaredSize = 0;
};

struct SHostileCase
{
    const char *label;
    std::vector<SEntry> entries;
    const char *warning = nullptr; // what the refusal logs, if anything
};
void PrintTo(const SHostileCase &c, std::ostream *os)
{
    *os << c.label;
}

// Entries that each keep the limit of one entry and together pass the limit of a package.
std::vector<SEntry> LargeInAll()
{
    std::vector<SEntry> entries{{"quillestra.xml", kProject}};
    for (quint64 k = 1; k * MAX_PACKAGE_ENTRY_BYTES <= MAX_PACKAGE_BYTES; ++k)
        entries.push_back({"photo" + QByteArray::number(k) + ".jpg", "jpeg", false, MAX_PACKAGE_ENTRY_BYTES});
    entries.push_back({"photo0.jpg", "jpeg", false, 4});
    return entries;
}

constexpr const char *kNotPlain = "package refused, its entry is no plain file";
constexpr const char *kTooLarge = "package refused, it is too large";

const SHostileCase kHostileCases[] = {
    {"slip", {{"quillestra.xml", kProject}, {"../evil.txt", "owned"}}, kNotPlain},
    {"slip_inside_folder", {{"quillestra.xml", kProject}, {"photos/../../evil.txt", "owned"}}, kNotPlain},
    {"backslash_slip", {{"quillestra.xml", kProject}, {"..\\evil.txt", "owned"}}, kNotPlain},
    {"absolute", {{"quillestra.xml", kProject}, {"/tmp/evil.txt", "owned"}}, kNotPlain},
    {"drive", {{"quillestra.xml", kProject}, {"C:\\evil.txt", "owned"}}, kNotPlain},
    {"folder_part", {{"photos/photo1.jpg", "jpeg"}, {"quillestra.xml", kProject}}, kNotPlain},
    {"link", {{"quillestra.xml", kProject}, {"photo1.jpg", "/etc/passwd", true}}, kNotPlain},
    {"huge_entry", {{"quillestra.xml", kProject}, {"photo1.jpg", "jpeg", false, quint64(1) << 40}}, kTooLarge},
    {"huge_in_all", LargeInAll(), kTooLarge},
    {"declares_less_than_it_holds",
        {{"quillestra.xml", kProjectWithPhoto}, {"photo1.jpg", QByteArray(4096, 'x'), false, 16}},
        "zip entry not extracted"},
    {"bad_xml", {{"quillestra.xml", "<quillestra schema=\"1\"><AnalysisInfo><Name>Press</Name>"}}},
    {"wrong_root", {{"quillestra.xml", "<project><AnalysisInfo/></project>"}}},
    {"no_project_file", {{"photo1.jpg", "jpeg"}}},
};

class HostilePackageTest : public MobileTest, public testing::WithParamInterface<SHostileCase>
{
};

// A hostile package imports nothing, says it is not a valid project, leaves the placeholder view and
// leaves nothing on disk: no file outside the working folder, and no working folder.
TEST_P(HostilePackageTest, IsRefusedAndLeavesNothing)
{
    ASSERT_FALSE(GetRecordClasses().empty());
    const QString package = FilePath(u"hostile.qvz"_s);
    {
        CPackageBuilder builder(package);
        ASSERT_TRUE(builder.IsOpen());
        for (const SEntry &entry : GetParam().entries)
            ASSERT_TRUE(builder.Add(entry.name, entry.data, entry.link, entry.declaredSize)) << entry.name.constData();
        ASSERT_TRUE(builder.Close());
    }
    CQuillestraDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    SRecordingHost host;
    host.emptyDocument = &document;
    m_fileDialogs.fileNames << package;

    std::optional<CExpectWarning> expected;
    if (GetParam().warning)
        expected.emplace(QString::fromLatin1(GetParam().warning));
    RunImportMobileProject(host.Make());
    expected.reset();

    EXPECT_EQ(host.views, QStringList{u"placeholder"_s});
    EXPECT_EQ(Shown(), QStringList{LoadResString(IDS_MOBILE_NOT_VALID)});
    EXPECT_EQ(LeftInTemp(), QStringList());
    QStringList written;
    for (QDirIterator it(m_folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << QFileInfo(it.next()).fileName();
    EXPECT_EQ(written, QStringList{u"hostile.qvz"_s});
}

INSTANTIATE_TEST_SUITE_P(Packages, HostilePackageTest, testing::ValuesIn(kHostileCases), [](const auto &info) {
    return std::string(info.param.label);
});

using MobilePackage = MobileTest;

TEST_F(MobilePackage, ImportOfAFileThatIsNoZipSaysItIsNotValid)
{
    const QString package = FilePath(u"notes.qvz"_s);
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<quillestra/>");
    file.close();
    SRecordingHost host;
    CQuillestraDoc document;
    host.emptyDocument = &document;
    m_fileDialogs.fileNames << package;
    RunImportMobileProject(host.Make());
    EXPECT_EQ(Shown(), QStringList{LoadResString(IDS_MOBILE_NOT_VALID)});
    EXPECT_EQ(LeftInTemp(), QStringList());
}

// The working folder is new, private and named as the program names its temporary files; it goes
// with everything in it. A folder that someone else made under that name is not touched.
TEST_F(MobilePackage, WorkFolderIsPrivateAndRemovedWithItsContent)
{
    QString path;
    QString folderInTemp;
    {
        CMobileWorkFolder folder;
        ASSERT_TRUE(folder.IsValid());
        path = folder.Path();
        folderInTemp = QFileInfo(path).path();
        EXPECT_EQ(QFileInfo(folderInTemp).path(), TempFolder());
        EXPECT_TRUE(QFileInfo(folderInTemp).fileName().startsWith(u"qlx"_s));
        for (const QString &made : {folderInTemp, path}) {
            EXPECT_EQ(QFileInfo(made).permissions()
                    & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther | QFile::WriteGroup
                        | QFile::WriteOther),
                QFile::Permissions());
        }
        ASSERT_TRUE(QDir(path).mkdir(u"inner"_s));
        QFile file(folder.FilePath(u"inner/photo1.jpg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(folderInTemp));

    // Two folders made at once never share a name.
    CMobileWorkFolder first;
    CMobileWorkFolder second;
    EXPECT_NE(first.Path(), second.Path());
}

// An import killed half way (here while it asks about the package's newer format, the project file
// extracted) leaves its work folder behind: the next start knows it for the program's and removes it.
TEST_F(MobilePackage, WorkFolderOfAKilledImportGoesAtTheNextStart)
{
    const QString package = FilePath(u"newer.qvz"_s);
    {
        CPackageBuilder builder(package);
        ASSERT_TRUE(builder.Add("quillestra.xml", QByteArray(kProject).replace("schema=\"1\" ", "schema=\"2\" ")));
        ASSERT_TRUE(builder.Close());
    }
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must make its folder in this test's TMPDIR
    EXPECT_EXIT(
        {
            CKillingPrompt killing;
            InstallPromptService(&killing);
            CQuillestraDoc document;
            SRecordingHost host;
            host.emptyDocument = &document;
            m_fileDialogs.fileNames << package;
            RunImportMobileProject(host.Make());
        },
        testing::KilledBySignal(SIGKILL),
        "");
    const QDir temp(TempFolder());
    const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
    ASSERT_FALSE(temp.isEmpty(everything)) << "the import was killed before it made its folder";

    RemoveAbandonedTempFolders(TempFolder());
    EXPECT_EQ(temp.entryList(everything), QStringList());
}

TEST_F(MobilePackage, PackAndUnpackKeepEveryFile)
{
    CMobileWorkFolder source;
    for (const QString &name : {u"quillestra.xml"_s, u"photo1.jpg"_s, u"photo2.jpg"_s}) {
        QFile file(source.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    const QString package = FilePath(u"flat.qvz"_s);
    ASSERT_TRUE(PackMobilePackage(source.Path(), package));
    CMobileWorkFolder target;
    ASSERT_TRUE(UnpackMobilePackage(package, target.Path()));
    EXPECT_EQ(QDir(target.Path()).entryList(QDir::Files),
        (QStringList{u"photo1.jpg"_s, u"photo2.jpg"_s, u"quillestra.xml"_s}));
}

// The zip wrapper itself never writes a link entry, whoever asks it to extract one.
TEST_F(MobilePackage, ZipExtractionRefusesLinkEntries)
{
    const QString package = FilePath(u"links.qvz"_s);
    {
        CPackageBuilder builder(package);
        ASSERT_TRUE(builder.Add("photo1.jpg", "/etc/passwd", true));
        ASSERT_TRUE(builder.Add("photo2.jpg", "jpeg"));
    }
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(package, false));
    const auto entries = zip.ListEntries();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_TRUE(entries->at(0).link);
    EXPECT_FALSE(entries->at(1).link);
    CMobileWorkFolder folder;
    CExpectWarning expected(u"zip entry refused, it is a link"_s);
    EXPECT_EQ(zip.ExtractAll(QString(), folder.Path(), false), 1);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::System), QStringList{u"photo2.jpg"_s});
}

} // namespace
