/*
 * Finds which earlier products are installed on this machine and where their program and library
 * folders lie. A scan walks a fixed product table and sends each matching row to one of two
 * finders, one for the older installer and one for the Windows Installer. The finders combine
 * uninstall entries, read through a replaceable source that is an INI file by default, with values
 * from the application's registry, and append what they find to a shared result list. Callers scan
 * first and then step through the list by position. Results point back into the table, so both
 * must stay in place while results are in use.
 */
#include "library/PreviousVersions.h"

#include <QStandardPaths>

#include "core/settings/Registry.h"
#include "core/util/FileLookup.h"
#include "core/util/FileUtils.h"
#include "core/util/PathUtils.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The one state that FindMsiInstallation accepts as installed. It is also the fallback for an
// entry that does not state its state. The values of both constants are those of the Windows
// Installer API.
constexpr int INSTALLSTATE_DEFAULT = 5;
// Answered when the file cannot be loaded or has no section for the product code, which makes the
// finder pass the product over.
constexpr int INSTALLSTATE_UNKNOWN = -1;
// The buffer an older installer's uninstall command was read into.
constexpr int OLD_UNINSTALL_BUFFER = 520;

// Rows are filled by position, so a value in the wrong place still compiles when its type fits.
// The first four numbers are generation, product line, edition and version, where 1.1 is written
// 10100 and 2.0 is 20000. Older-installer rows leave the product code and edition key empty;
// Windows Installer rows leave the uninstall key and product key empty instead. The last flag
// picks the finder and so has to agree with the columns that are filled. Row order is the order in
// which installations are later reported.
std::vector<CEarlierProduct> MakeProductTable()
{
    // The maker's earlier products: 26 of the older installer (generations 0 and 1), then 22 of the
    // Windows Installer.
    return {
        {0,
            0,
            0,
            10000,
            u"quillestra 1.0"_s,
            u"quillestra 1.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra"_s,
            QString(),
            u"1.0"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            0,
            1,
            10000,
            u"quillestra Demo 1.0"_s,
            u"quillestra Demo 1.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Demo"_s,
            QString(),
            u"1.0"_s,
            u"quillestrademo.exe"_s,
            false},
        {0,
            0,
            0,
            10100,
            u"quillestra 1.1"_s,
            u"quillestra 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra"_s,
            QString(),
            u"1.1"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            0,
            1,
            10100,
            u"quillestra Demo 1.1"_s,
            u"quillestra Demo 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Demo"_s,
            QString(),
            u"1.1"_s,
            u"quillestrademo.exe"_s,
            false},
        {0,
            0,
            2,
            10100,
            u"quillestra Network Client 1.1"_s,
            u"quillestra Network Client 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Network Client"_s,
            QString(),
            u"1.1"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            0,
            3,
            10100,
            u"quillestra Network Server 1.1"_s,
            u"quillestra Network Server 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Network Server"_s,
            QString(),
            u"1.1"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            0,
            4,
            10100,
            u"quillestra Trial 1.1"_s,
            u"quillestra Trial 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Trial"_s,
            QString(),
            u"1.1"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            1,
            0,
            10000,
            u"Kestrix Suite 1.0"_s,
            u"Kestrix Suite 1.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite"_s,
            QString(),
            u"1.0"_s,
            u"kestrix.exe"_s,
            false},
        {0,
            1,
            1,
            10000,
            u"Kestrix Suite Demo 1.0"_s,
            u"Kestrix Suite Demo 1.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite Demo"_s,
            QString(),
            u"1.0"_s,
            u"kestrixdemo.exe"_s,
            false},
        {0,
            1,
            0,
            10100,
            u"Kestrix Suite 1.1"_s,
            u"Kestrix Suite 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite"_s,
            QString(),
            u"1.1"_s,
            u"kestrix.exe"_s,
            false},
        {0,
            1,
            1,
            10100,
            u"Kestrix Suite Demo 1.1"_s,
            u"Kestrix Suite Demo 1.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite Demo"_s,
            QString(),
            u"1.1"_s,
            u"kestrixdemo.exe"_s,
            false},
        {0,
            3,
            0,
            10100,
            u"quillestra Harwick Edition 1.1"_s,
            u"quillestra Harwick Edition 1.1"_s,
            QString(),
            u"Harwick Industries"_s,
            u"quillestra Harwick"_s,
            QString(),
            u"1.1"_s,
            u"quillestra.exe"_s,
            false},
        {0,
            2,
            0,
            10000,
            u"quillestra Viewer 1.0"_s,
            u"quillestra Viewer 1.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Viewer"_s,
            QString(),
            u"1.0"_s,
            u"qlxview.exe"_s,
            false},
        {1,
            0,
            0,
            20000,
            u"quillestra 2.0"_s,
            u"quillestra 2.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra"_s,
            QString(),
            u"2.0"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            0,
            1,
            20000,
            u"quillestra Demo 2.0"_s,
            u"quillestra Demo 2.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Demo"_s,
            QString(),
            u"2.0"_s,
            u"quillestrademo.exe"_s,
            false},
        {1,
            0,
            4,
            20000,
            u"quillestra Trial 2.0"_s,
            u"quillestra Trial 2.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Trial"_s,
            QString(),
            u"2.0"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            0,
            0,
            20100,
            u"quillestra 2.1"_s,
            u"quillestra 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra"_s,
            QString(),
            u"2.1"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            0,
            1,
            20100,
            u"quillestra Demo 2.1"_s,
            u"quillestra Demo 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Demo"_s,
            QString(),
            u"2.1"_s,
            u"quillestrademo.exe"_s,
            false},
        {1,
            0,
            2,
            20100,
            u"quillestra Network Client 2.1"_s,
            u"quillestra Network Client 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Network Client"_s,
            QString(),
            u"2.1"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            0,
            3,
            20100,
            u"quillestra Network Server 2.1"_s,
            u"quillestra Network Server 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Network Server"_s,
            QString(),
            u"2.1"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            0,
            5,
            20100,
            u"quillestra Training 2.1"_s,
            u"quillestra Training 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Training"_s,
            QString(),
            u"2.1"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            1,
            0,
            20000,
            u"Kestrix Suite 2.0"_s,
            u"Kestrix Suite 2.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite"_s,
            QString(),
            u"2.0"_s,
            u"kestrix.exe"_s,
            false},
        {1,
            1,
            0,
            20100,
            u"Kestrix Suite 2.1"_s,
            u"Kestrix Suite 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"Kestrix Suite"_s,
            QString(),
            u"2.1"_s,
            u"kestrix.exe"_s,
            false},
        {1,
            3,
            0,
            20000,
            u"quillestra Harwick Edition 2.0"_s,
            u"quillestra Harwick Edition 2.0"_s,
            QString(),
            u"Harwick Industries"_s,
            u"quillestra Harwick"_s,
            QString(),
            u"2.0"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            5,
            0,
            20100,
            u"quillestra MSA Edition 2.1"_s,
            u"quillestra MSA Edition 2.1"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra MSA"_s,
            QString(),
            u"2.1"_s,
            u"quillestra.exe"_s,
            false},
        {1,
            2,
            0,
            20000,
            u"quillestra Viewer 2.0"_s,
            u"quillestra Viewer 2.0"_s,
            QString(),
            u"Tarrowmere"_s,
            u"quillestra Viewer"_s,
            QString(),
            u"2.0"_s,
            u"qlxview.exe"_s,
            false},
        {2,
            0,
            0,
            30000,
            u"quillestra 3.0"_s,
            QString(),
            u"{13479277-3B0E-55F9-A550-932295F56C6E}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"3.0"_s,
            u"quillestra.exe"_s,
            true},
        {2,
            0,
            1,
            30000,
            u"quillestra Demo 3.0"_s,
            QString(),
            u"{0BBF8123-2965-522C-8012-5340ADDB72C5}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"3.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {2,
            1,
            0,
            30000,
            u"Kestrix Suite 3.0"_s,
            QString(),
            u"{FFEC68F2-F3AD-53EA-871C-773D658872C0}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"Kestrix Suite"_s,
            u"3.0"_s,
            u"kestrix.exe"_s,
            true},
        {3,
            0,
            0,
            40000,
            u"quillestra 4.0"_s,
            QString(),
            u"{F16B50CA-6FE3-562F-A0B8-F0447378F5AD}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"4.0"_s,
            u"quillestra.exe"_s,
            true},
        {3,
            0,
            1,
            40000,
            u"quillestra Demo 4.0"_s,
            QString(),
            u"{059DA1AD-BF6C-5E27-BD32-B4A47267ADE4}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"4.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {3,
            0,
            4,
            40000,
            u"quillestra Trial 4.0"_s,
            QString(),
            u"{90F0F867-90D9-52AA-8A1D-38F33EBE63AA}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Trial"_s,
            u"4.0"_s,
            u"quillestra.exe"_s,
            true},
        {3,
            5,
            0,
            40000,
            u"quillestra MSA Edition 4.0"_s,
            QString(),
            u"{D8A891B2-1B3E-5B0C-A4BA-E3BAB926443D}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra MSA"_s,
            u"4.0"_s,
            u"quillestra.exe"_s,
            true},
        {4,
            0,
            0,
            50000,
            u"quillestra 5.0"_s,
            QString(),
            u"{0744A576-5EEC-58F4-92FC-3C37AF48E316}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"5.0"_s,
            u"quillestra.exe"_s,
            true},
        {4,
            0,
            1,
            50000,
            u"quillestra Demo 5.0"_s,
            QString(),
            u"{C4C3A7A7-575D-59D8-B032-31E549181721}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"5.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {4,
            0,
            6,
            50000,
            u"quillestra with Standards 5.0"_s,
            QString(),
            u"{8945A4CB-CF73-51D6-B2C9-A16628D48ADD}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra with Standards"_s,
            u"5.0"_s,
            u"quillestra.exe"_s,
            true},
        {4,
            3,
            0,
            50000,
            u"quillestra Harwick Edition 5.0"_s,
            QString(),
            u"{D46B912F-6C3A-53BF-AC36-51ED5C005A5C}"_s,
            u"Harwick Industries"_s,
            QString(),
            u"quillestra Harwick"_s,
            u"5.0"_s,
            u"quillestra.exe"_s,
            true},
        {5,
            0,
            0,
            60000,
            u"quillestra 6.0"_s,
            QString(),
            u"{B192521A-4061-520E-BB8D-525574F42705}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"6.0"_s,
            u"quillestra.exe"_s,
            true},
        {5,
            0,
            1,
            60000,
            u"quillestra Demo 6.0"_s,
            QString(),
            u"{6038FB45-D20D-583A-8D5D-32AED162CDBA}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"6.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {5,
            0,
            5,
            60000,
            u"quillestra Training 6.0"_s,
            QString(),
            u"{18CAEB18-3128-5BC3-977C-2FFA031D804A}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Training"_s,
            u"6.0"_s,
            u"quillestra.exe"_s,
            true},
        {6,
            0,
            0,
            70000,
            u"quillestra 7.0"_s,
            QString(),
            u"{7E02EB91-2748-56A2-9573-87BC22969490}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"7.0"_s,
            u"quillestra.exe"_s,
            true},
        {6,
            0,
            1,
            70000,
            u"quillestra Demo 7.0"_s,
            QString(),
            u"{D6E710A6-9DC5-5151-B907-FD68181306AD}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"7.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {6,
            0,
            2,
            70000,
            u"quillestra Network Client 7.0"_s,
            QString(),
            u"{9122BD5F-2C40-5404-9471-D666440B63D5}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Network Client"_s,
            u"7.0"_s,
            u"quillestra.exe"_s,
            true},
        {6,
            5,
            0,
            70000,
            u"quillestra MSA Edition 7.0"_s,
            QString(),
            u"{83AAEB7B-3CEA-5E88-87C4-ACFF27E21924}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra MSA"_s,
            u"7.0"_s,
            u"quillestra.exe"_s,
            true},
        {7,
            0,
            0,
            80000,
            u"quillestra 8.0"_s,
            QString(),
            u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra"_s,
            u"8.0"_s,
            u"quillestra.exe"_s,
            true},
        {7,
            0,
            1,
            80000,
            u"quillestra Demo 8.0"_s,
            QString(),
            u"{70780B5A-F6F8-5910-8AF0-D274A321FF96}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Demo"_s,
            u"8.0"_s,
            u"quillestrademo.exe"_s,
            true},
        {7,
            0,
            4,
            80000,
            u"quillestra Trial 8.0"_s,
            QString(),
            u"{799DAF12-63BF-5473-B42B-B3D47C5AB662}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"quillestra Trial"_s,
            u"8.0"_s,
            u"quillestra.exe"_s,
            true},
        {7,
            1,
            0,
            80000,
            u"Kestrix Suite 8.0"_s,
            QString(),
            u"{E03F7FB5-0F4B-5C1F-824C-B308C946259D}"_s,
            u"Tarrowmere"_s,
            QString(),
            u"Kestrix Suite"_s,
            u"8.0"_s,
            u"kestrix.exe"_s,
            true},
    };
}

// Shared by the scan, which filters table rows, and by the look-up, which filters results, so both
// read the three filters alike.
bool Matches(const CEarlierProduct &product, int generation, int productLine, int edition)
{
    // A filter of -1 accepts any value and the three conditions must hold together: 1, -1, 0
    // accepts edition 0 of every product line in generation 1. Zero is a real value in all three
    // columns and cannot serve as the wildcard.
    return (generation == -1 || product.generation == generation)
        && (productLine == -1 || product.productLine == productLine) && (edition == -1 || product.edition == edition);
}

// Works on the caller's string in place and accepts both kinds of slash, since the paths may come
// from Windows entries. An empty string stays empty.
void RemoveTrailingSeparators(QString &path)
{
    // The last character is never removed, so "/" stays the root instead of becoming an empty
    // path, while "/opt/app//" becomes "/opt/app".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
}

// The user's value first, then the machine's: the first that is not empty.
QString ReadUserOrMachineString(const QString &key, const QString &name)
{
    // The order of this list is the precedence. A value that is present but empty does not end the
    // search, so an empty user setting cannot hide the machine's.
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        if (const auto value = GetRegistry().ReadText(root, key, name); value && !value->isEmpty())
            return *value;
    }
    // A missing value and an empty one look the same to the caller, which tests only for
    // emptiness.
    return QString();
}

// The replacement source, or null while the standard file is in use. It is not owned: nothing here
// deletes it, so whoever installs one must keep it alive until it is replaced.
IEarlierInstallRegistry *g_registry = nullptr;

} // namespace

// Derives the install folder from the uninstall command, which names the uninstall log after "-f";
// the folder holding that log is taken as the install folder. For uninst.exe -f"C:\App\Uninst.isu"
// the flag is at 11, the text from 14 on loses its closing quote, and cutting at the last
// separator leaves C:\App.
QString ReadUninstallInfo(const QString &uninstallString)
{
    // The search starts at 1 because a program name has to come before the flag, so the result is
    // either -1 or at least 1.
    const qsizetype flag = uninstallString.indexOf(u"-f"_s, 1);
    // Without the flag there is no log to go by. The empty answer makes FindOldInstallation record
    // the product without looking for its library.
    if (flag < 1)
        return QString();
    // Three characters are skipped: the two of the flag and the quote or blank that follows it.
    QString log = uninstallString.mid(flag + 3);
    // Needed when a blank stands between flag and quote, because the skip above then ends just
    // before the quote.
    if (log.startsWith(u'"'))
        log.remove(0, 1);
    // The closing quote is still there in the quoted form, as only the opening one has been
    // passed.
    if (log.endsWith(u'"'))
        log.chop(1);
    // The later of the two kinds of separator counts, so paths that mix them are cut correctly. If
    // neither occurs, the log is a bare file name and the folder is empty.
    const qsizetype separator = std::max(log.lastIndexOf(u'/'), log.lastIndexOf(u'\\'));
    QString folder = separator < 0 ? QString() : log.left(separator);
    RemoveTrailingSeparators(folder);
    return folder;
}

// Only the path is kept here. The file is opened at each query, so it may be created or changed
// after construction.
CEarlierInstallFile::CEarlierInstallFile(QString path)
    : m_path(std::move(path))
{
}

QString CEarlierInstallFile::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/Tarrowmere/EarlierInstallations.ini"_s;
}

// Treats entry as a section of the file and name as a key in it. The finders read an empty
// optional as "not installed", so a file that cannot be loaded simply yields no products.
std::optional<QString> CEarlierInstallFile::ReadUninstallValue(const QString &entry, const QString &name) const
{
    // Loaded afresh for every value: a scan sees the file as it is at that moment, at the price of
    // one load per query.
    CProfileFile file;
    if (!file.Load(m_path))
        return std::nullopt;
    return file.Value(entry, name);
}

// Answers the product's state from the section named by its product code, the same section
// ReadUninstallValue reads its values from.
int CEarlierInstallFile::QueryProductState(const QString &productCode) const
{
    CProfileFile file;
    if (!file.Load(m_path) || !file.HasSection(productCode))
        return INSTALLSTATE_UNKNOWN;
    // An entry without an InstallState key counts as installed; only a key with another number
    // marks it as something else.
    return file.GetInt(productCode, u"InstallState"_s, INSTALLSTATE_DEFAULT);
}

// The finders ask here again for every product instead of keeping a reference, so a replacement
// takes effect from the next product examined.
IEarlierInstallRegistry &GetEarlierInstallRegistry()
{
    // Created at the first call and kept until the program ends, so the returned reference to it
    // stays valid.
    static CEarlierInstallFile standard(CEarlierInstallFile::DefaultPath());
    return g_registry ? *g_registry : standard;
}

// Passing null goes back to the standard file. The previous source is returned so that a temporary
// replacement can be undone by installing that pointer again.
IEarlierInstallRegistry *InstallEarlierInstallRegistry(IEarlierInstallRegistry *registry)
{
    IEarlierInstallRegistry *previous = g_registry;
    g_registry = registry;
    return previous;
}

// The table is built once per object and must not be changed afterwards, because each result keeps
// a pointer to its row.
CPreviousVersions::CPreviousVersions()
    : m_products(MakeProductTable())
{
}

// Rebuilds the result list for the products that pass the filters, -1 meaning any. The new list
// replaces the old one entirely, so a narrow scan also drops what a wider one had found.
bool CPreviousVersions::Scan(int generation, int productLine, int edition)
{
    // Pointers handed out by FindInstallation refer into this list and are no longer valid from
    // here on.
    m_found.clear();
    for (const CEarlierProduct &product : m_products) {
        if (!Matches(product, generation, productLine, edition))
            continue;
        // The two installers key their entries differently, by uninstall key or by product code,
        // so a row sent to the wrong finder would be looked up with an empty key.
        if (product.windowsInstaller)
            FindMsiInstallation(product);
        else
            FindOldInstallation(product);
    }
    // True even when nothing was found; whether there are results shows only through
    // FindInstallation.
    return true;
}

// Steps through the results of the last scan without scanning itself. Start with position 0 and
// repeat the call with the same filters until it returns null; changing the filters midway would
// make position count other entries.
const CEarlierInstallation *CPreviousVersions::FindInstallation(
    int generation, int productLine, int edition, int &position) const
{
    // Counts only results that pass the filters, so position is an index among the matches and not
    // into the whole list.
    int matches = 0;
    for (const CEarlierInstallation &found : m_found) {
        if (!Matches(*found.product, generation, productLine, edition))
            continue;
        // With position 1, the first match compares 0 with 1 and is passed over, and the second
        // compares 1 with 1 and is returned.
        if (matches++ == position) {
            // Moved on before returning, so the next call finds the following match without the
            // caller counting.
            ++position;
            return &found;
        }
    }
    // Position is left as it was, so repeating the call after the end gives null again until
    // another scan.
    return nullptr;
}

// Looks up a product of the older installer. An uninstall entry alone is enough to record it; the
// folders are filled in only as far as they can be found.
void CPreviousVersions::FindOldInstallation(const CEarlierProduct &product)
{
    const auto uninstall = GetEarlierInstallRegistry().ReadUninstallValue(product.uninstallKey, u"UninstallString"_s);
    if (!uninstall)
        return;
    CEarlierInstallation found;
    // Points into the member table, not at a copy, which is why the caller iterates by reference.
    found.product = &product;
    // Cut to 519 characters, which leaves one place of the 520 for the terminating null. A longer
    // command loses its end before the folder is worked out.
    found.installFolder = ReadUninstallInfo(uninstall->left(OLD_UNINSTALL_BUFFER - 1));
    // The library is looked for only while the program folder still exists. Otherwise the
    // installation is recorded with the folder as read and an empty library folder.
    if (!found.installFolder.isEmpty() && IsDirectory(found.installFolder)) {
        // This key carries no version, so versions with the same company and product key, such as
        // 1.0 and 1.1 of one product, read the same library setting.
        const QString companyKey = u"Software\\%1\\%2"_s.arg(product.company, product.productKey);
        const IRegistry &registry = GetRegistry();
        // Where the library path was stored depends on the generation: under Dictionary for 0,
        // under Library for 1.
        if (product.generation == 0) {
            const QString key = companyKey + u"\\Dictionary"_s;
            // The existence of the key decides, not its value. If the key is there without a path,
            // the library stays unknown; the install folder is tried only when the key is missing,
            // and taken only if it holds the dictionary file.
            if (registry.KeyExists(RegistryRoot::LocalMachine, key))
                found.libraryFolder =
                    registry.ReadText(RegistryRoot::LocalMachine, key, u"Local Path"_s).value_or(QString());
            else if (!FindFileIgnoringCase(found.installFolder, u"qlxDict.ini"_s).isEmpty())
                found.libraryFolder = found.installFolder;
        } else if (product.generation == 1) {
            // This generation has no fallback: without the machine-wide value the library folder
            // stays empty.
            found.libraryFolder =
                registry.ReadText(RegistryRoot::LocalMachine, companyKey + u"\\Library"_s, u"Local Path"_s)
                    .value_or(QString());
        }
        RemoveTrailingSeparators(found.libraryFolder);
    }
    m_found.push_back(std::move(found));
}

// Looks up a product of the Windows Installer by its product code. It needs both an uninstall
// entry and the installed state, but unlike the older finder it does not check that the folders
// exist.
void CPreviousVersions::FindMsiInstallation(const CEarlierProduct &product)
{
    const IEarlierInstallRegistry &installed = GetEarlierInstallRegistry();
    // The command itself is not used; only its presence matters, as a first sign that the product
    // was registered.
    const auto uninstall = installed.ReadUninstallValue(product.productCode, u"UninstallString"_s);
    if (!uninstall)
        return;
    // An uninstall entry may be present with another state, and such a product is not reported.
    if (installed.QueryProductState(product.productCode) != INSTALLSTATE_DEFAULT)
        return;
    CEarlierInstallation found;
    found.product = &product;
    // May stay empty, in which case the product's own registry key is tried below.
    found.installFolder = installed.ReadUninstallValue(product.productCode, u"InstallLocation"_s).value_or(QString());
    // Unlike the older products' key, this one ends in the version text, so each version has
    // settings of its own.
    const QString productKey = u"Software\\%1\\%2\\%3"_s.arg(product.company, product.editionKey, product.versionText);
    // Either root will do, since the values below are read from the user's first and then the
    // machine's. Without the key the installation is still recorded, with only the location from
    // the uninstall entry.
    if (RegistryKeyExists(RegistryRoot::CurrentUser, productKey)
        || RegistryKeyExists(RegistryRoot::LocalMachine, productKey)) {
        // The installer's own location takes precedence; the product's setting only fills a gap.
        if (found.installFolder.isEmpty())
            found.installFolder = ReadUserOrMachineString(productKey, u"InstallDir"_s);
        RemoveTrailingSlash(found.installFolder);
        found.libraryFolder = ReadUserOrMachineString(productKey + u"\\Library"_s, u"Local Path"_s);
        RemoveTrailingSlash(found.libraryFolder);
    }
    m_found.push_back(std::move(found));
}

// Gives access to the one shared instance. With scanNow it looks for every product in the table
// first; without it the caller gets the results of the last scan, which are none before the first.
CPreviousVersions &GetPreviousVersions(bool scanNow)
{
    // Shared by all callers, so a scan asked for by one replaces the results, and ends the
    // validity of the pointers, that another still holds.
    static CPreviousVersions versions;
    if (scanNow)
        versions.Scan(-1, -1, -1);
    return versions;
}
