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
    // What the user is told: the limit named, or the name given twice; neither: that the file is no
    // valid project. (Read when the test runs: the texts are not there before.)
    const char *limit = nullptr;
    const char *twice = nullptr;
};
void PrintTo(const SHostileCase &c, std::ostream *os)
{
    *os << c.label;
}

// Entries that each keep the limit of one entry and together pass the limit of a package.
std::vector<SEntry> LargeInAll()
{
    std::vector<SEntry> entries{{"quillestra.xml", kProject}};
    for (qint64 k = 1; k * MAX_PACKAGE_ENTRY_BYTES <= MAX_PACKAGE_BYTES; ++k)
        entries.push_back({"photo" + QByteArray::number(k) + ".jpg", "jpeg", false, quint64(MAX_PACKAGE_ENTRY_BYTES)});
    entries.push_back({"photo0.jpg", "jpeg", false, 4});
    return entries;
}

std::vector<SEntry> TooManyEntries()
{
    std::vector<SEntry> entries{{"quillestra.xml", kProject}};
    for (int k = 1; k <= MAX_PACKAGE_ENTRIES; ++k)
        entries.push_back({"photo" + QByteArray::number(k) + ".jpg", "jpeg"});
    return entries;
}

QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth - 2) + QByteArray("</a>").repeated(depth - 2);
}

constexpr const char *kNotPlain = "package refused, its entry is no plain file";
constexpr const char *kTwice = "package refused, it names two entries alike";

const SHostileCase kHostileCases[] = {
    {"slip", {{"quillestra.xml", kProject}, {"../evil.txt", "owned"}}, kNotPlain},
    {"slip_inside_folder", {{"quillestra.xml", kProject}, {"photos/../../evil.txt", "owned"}}, kNotPlain},
    {"backslash_slip", {{"quillestra.xml", kProject}, {"..\\evil.txt", "owned"}}, kNotPlain},
    {"absolute", {{"quillestra.xml", kProject}, {"/tmp/evil.txt", "owned"}}, kNotPlain},
    {"drive", {{"quillestra.xml", kProject}, {"C:\\evil.txt", "owned"}}, kNotPlain},
    {"folder_part", {{"photos/photo1.jpg", "jpeg"}, {"quillestra.xml", kProject}}, kNotPlain},
    {"link", {{"quillestra.xml", kProject}, {"photo1.jpg", "/etc/passwd", true}}, kNotPlain},
    {"huge_entry",
        {{"quillestra.xml", kProject}, {"photo1.jpg", "jpeg", false, quint64(1) << 40}},
        "package refused, past a limit: Size of one file: more than 64.0 MiB",
        "Size of one file: more than 64.0 MiB"},
    {"huge_in_all",
        LargeInAll(),
        "package refused, past a limit: Size of all files: more than 1.0 GiB",
        "Size of all files: more than 1.0 GiB"},
    {"too_many_entries",
        TooManyEntries(),
        "package refused, past a limit: Files in the package: more than 4096",
        "Files in the package: more than 4096"},
    {"huge_project_file",
        {{"quillestra.xml", kProject, false, quint64(MAX_PROJECT_FILE_BYTES) + 1}},
        "project file refused, past a limit: Size of the project file: more than 16.0 MiB",
        "Size of the project file: more than 16.0 MiB"},
    {"nested_too_deep",
        {{"quillestra.xml", QByteArray(kProject).replace("<Name>", Nested(MAX_XML_DEPTH + 1) + "<Name>")}},
        "project file refused, past a limit: Levels of nested elements: more than 32",
        "Levels of nested elements: more than 32"},
    // Other zip tools read the last of two entries alike, this reader the first: a reviewer would see
    // another project than the program.
    {"project_file_twice",
        {{"quillestra.xml", kProjectWithPhoto}, {"photo1.jpg", "jpeg"}, {"quillestra.xml", kProject}},
        kTwice,
        nullptr,
        "quillestra.xml"},
    {"photo_twice",
        {{"quillestra.xml", kProjectWithPhoto}, {"photo1.jpg", "jpeg"}, {"PHOTO1.JPG", "other"}},
        kTwice,
        nullptr,
        "PHOTO1.JPG"},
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
    QString message = LoadResString(IDS_MOBILE_NOT_VALID);
    if (GetParam().limit)
        message = FormatResString(IDS_MOBILE_TOO_LARGE, {QString::fromLatin1(GetParam().limit)});
    else if (GetParam().twice)
        message = FormatResString(IDS_MOBILE_DUPLICATE_ENTRY, {QString::fromLatin1(GetParam().twice)});
    EXPECT_EQ(Shown(), QStringList{message});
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

// A file of the export that cannot be read (here one that fails on its first read) fails the export,
// and the package already at the chosen path, which may hold the companion's work, is not replaced.
TEST_F(MobilePackage, APackThatMissesAFileKeepsThePackageItWouldReplace)
{
    CMobileWorkFolder source;
    QFile project(source.FilePath(u"quillestra.xml"_s));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(kProject);
    project.close();
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, source.FilePath(u"photo1.jpg"_s)));
    ASSERT_TRUE(QDir().mkdir(FilePath(u"exports"_s)));
    const QString package = FilePath(u"exports/field.qvz"_s);
    {
        CPackageBuilder builder(package);
        ASSERT_TRUE(builder.Add("quillestra.xml", kProjectWithPhoto));
        ASSERT_TRUE(builder.Add("photo1.jpg", "jpeg"));
    }
    QFile before(package);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    EXPECT_FALSE(PackMobilePackage(source.Path(), package));
    QFile after(package);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QDir(QFileInfo(package).path()).entryList(QDir::Files), QStringList{u"field.qvz"_s})
        << "the unfinished package is removed";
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

// Each photo is taken from its place in the directory, noted when the package was opened: a search
// from the first entry for each photo read the directory a number of times that grew with the square
// of the package (999 photos after 3,096 other entries took 40 seconds).
TEST_F(MobilePackage, PhotosAreTakenWithoutSearchingTheDirectory)
{
    constexpr int PHOTOS = MAX_IMPORTED_PHOTOS;
    constexpr int OTHERS = MAX_PACKAGE_ENTRIES - PHOTOS - 1;
    QByteArray refs;
    for (int k = 1; k <= PHOTOS; ++k)
        refs += "<Photo><Id>" + QByteArray::number(k) + "</Id></Photo>";
    const QString package = FilePath(u"photos.qvz"_s);
    {
        CPackageBuilder builder(package);
        for (int k = 1; k <= OTHERS; ++k)
            ASSERT_TRUE(builder.Add("other" + QByteArray::number(k) + ".txt", "x"));
        for (int k = 1; k <= PHOTOS; ++k)
            ASSERT_TRUE(builder.Add("photo" + QByteArray::number(k) + ".jpg", "jpeg " + QByteArray::number(k)));
        ASSERT_TRUE(builder.Add("quillestra.xml",
            QByteArray(kProject).replace("</AnalysisInfo>", "</AnalysisInfo><Photos>" + refs + "</Photos>")));
    }
    CQuillestraDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    const qint64 before = CZipArchive::DirectoryReadCount();
    const SMobileImportOutcome outcome = ImportMobilePackage(document, package);
    const qint64 reads = CZipArchive::DirectoryReadCount() - before;
    ASSERT_TRUE(outcome.imported);
    EXPECT_EQ(document.GetAttachments().GetCount(), PHOTOS);
    EXPECT_LE(reads, 2 * MAX_PACKAGE_ENTRIES) << "the directory holds " << MAX_PACKAGE_ENTRIES << " entries";
}

} // namespace
