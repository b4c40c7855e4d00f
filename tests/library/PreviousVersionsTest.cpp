/*
 * Checks how earlier installations of the program are found and where their program and library
 * folders are read from. A double replaces the list of installed programs and a scoped settings
 * store holds the registry values, so a test sets up entries, scans, and then walks through the
 * installations found. Products before generation 2 are recognised by their uninstall entry, later
 * ones by product code and installer state. The last test covers the variant that reads such a
 * list from an INI file.
 */
#include "library/PreviousVersions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/Registry.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The list of installed programs as a test sets it.
class CEarlierInstallsDouble final : public IEarlierInstallRegistry
{
public:
    // Registers itself as the list in use and keeps the one it replaced, which the destructor puts
    // back; nested doubles must therefore end in reverse order. Both hashes are declared before
    // m_previous, so they are already built when the object is registered.
    CEarlierInstallsDouble()
        : m_previous(InstallEarlierInstallRegistry(this))
    {
    }
    ~CEarlierInstallsDouble() override { InstallEarlierInstallRegistry(m_previous); }

    void Set(const QString &entry, const QString &name, const QString &value) { m_values[entry + u'|' + name] = value; }
    void SetState(const QString &code, int state) { m_states[code] = state; }

    // A value that was not set gives nullopt, which is different from one set to an empty text.
    // The joined key is compared exactly, so entry and name must match in case.
    std::optional<QString> ReadUninstallValue(const QString &entry, const QString &name) const override
    {
        const auto found = m_values.constFind(entry + u'|' + name);
        return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    int QueryProductState(const QString &code) const override { return m_states.value(code, -1); }

private:
    QHash<QString, QString> m_values;
    QHash<QString, int> m_states;
    IEarlierInstallRegistry *m_previous;
};

class PreviousVersionsTest : public testing::Test
{
protected:
    // The reference points into the product list of m_versions, which lets tests compare its
    // address with the product of a found installation. A combination that the table lacks throws
    // and so fails the test.
    const CEarlierProduct &Product(int generation, int line, int edition) const
    {
        for (const CEarlierProduct &product : m_versions.GetProducts()) {
            if (product.generation == generation && product.productLine == line && product.edition == edition)
                return product;
        }
        throw std::logic_error("no such product");
    }
    QString MakeFolder(const QString &name) const
    {
        QDir(m_folder.path()).mkpath(name);
        return m_folder.filePath(name);
    }
    // -1 leaves a field unfiltered. FindInstallation() moves position on by itself, so the loop
    // runs until it returns null.
    std::vector<CEarlierInstallation> FindAll()
    {
        m_versions.Scan(-1, -1, -1);
        std::vector<CEarlierInstallation> found;
        int position = 0;
        while (const CEarlierInstallation *installation = m_versions.FindInstallation(-1, -1, -1, position))
            found.push_back(*installation);
        return found;
    }

    CScopedSettingsStore m_settings;
    // Declared before m_versions, so the double is in place before m_versions is built and until
    // after it is destroyed.
    CEarlierInstallsDouble m_installed;
    CPreviousVersions m_versions;
    QTemporaryDir m_folder;
};

} // namespace

TEST(PreviousVersionsTable, HoldsTheEarlierProductsWithTheProgramsOwnCode)
{
    CPreviousVersions versions;
    const auto &products = versions.GetProducts();
    ASSERT_EQ(products.size(), 48u);
    int older = 0, own = 0;
    for (const CEarlierProduct &product : products) {
        SCOPED_TRACE(product.displayName.toStdString());
        EXPECT_EQ(product.windowsInstaller, product.generation >= 2);
        EXPECT_EQ(product.windowsInstaller, !product.productCode.isEmpty());
        // The number divided by 10000 is one above the generation: generation 4, whose version
        // text is 5.0, needs a number from 50000 to 59999.
        EXPECT_EQ(product.versionNumber / 10000, product.generation + 1);
        older += product.windowsInstaller ? 0 : 1;
        own += product.productCode.compare(QString::fromUtf16(OWN_PRODUCT_CODE), Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    EXPECT_EQ(older, 26);
    EXPECT_EQ(own, 1);
}

TEST(PreviousVersionsUninstall, TakesTheLogFilesFolderAfterDashF)
{
    // The folder is what follows -f, without quotes and without the file name:
    // -f"/opt/old/q1/install.log" gives /opt/old/q1. A space inside the path, as in Program Files,
    // does not end it. A command that begins with -f gives no folder.
    const struct
    {
        const char *label;
        QString command;
        QString folder;
    } cases[] = {
        {"quoted_log", u"/opt/old/uninst -f\"/opt/old/q1/install.log\""_s, u"/opt/old/q1"_s},
        {"windows_path", u"C:\\WINDOWS\\uninst.exe -f C:\\Program Files\\q1\\inst.log"_s, u"C:\\Program Files\\q1"_s},
        {"no_dash_f", u"/opt/old/uninst /opt/old/q1/install.log"_s, QString()},
        {"dash_f_first", u"-f/opt/q1/install.log"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadUninstallInfo(c.command), c.folder);
    }
}

TEST_F(PreviousVersionsTest, OlderProductWithoutDashFIsFoundWithoutFolders)
{
    const CEarlierProduct &product = Product(1, 0, 0);
    m_installed.Set(product.uninstallKey, u"UninstallString"_s, u"/opt/uninst /opt/q2/install.log"_s);
    const auto found = FindAll();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].product, &product);
    EXPECT_TRUE(found[0].installFolder.isEmpty());
    EXPECT_TRUE(found[0].libraryFolder.isEmpty());
}

TEST_F(PreviousVersionsTest, FirstGenerationLibraryIsTheDictionaryKeyOrTheFolderWithQlxDict)
{
    const CEarlierProduct &withKey = Product(0, 0, 0);
    const CEarlierProduct &withFile = Product(0, 1, 0);
    const QString keyed = MakeFolder(u"q10"_s);
    const QString plain = MakeFolder(u"k10"_s);
    // The file stays empty, because its presence alone marks the install folder as the library.
    QFile dictionary(plain + u"/QLXDICT.INI"_s);
    ASSERT_TRUE(dictionary.open(QIODevice::WriteOnly));
    dictionary.close();
    m_installed.Set(withKey.uninstallKey, u"UninstallString"_s, u"u -f\"%1/install.log\""_s.arg(keyed));
    m_installed.Set(withFile.uninstallKey, u"UninstallString"_s, u"u -f\"%1/install.log\""_s.arg(plain));
    // The slashes at the end must be gone from the result: /srv/dict// is expected as /srv/dict.
    GetRegistry().WriteText(RegistryRoot::LocalMachine,
        u"Software\\%1\\%2\\Dictionary"_s.arg(withKey.company, withKey.productKey),
        u"Local Path"_s,
        u"/srv/dict//"_s);

    const auto found = FindAll();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].libraryFolder, u"/srv/dict"_s);
    EXPECT_EQ(found[1].installFolder, plain);
    EXPECT_EQ(found[1].libraryFolder, plain);
}

TEST_F(PreviousVersionsTest, InstallerProductCountsOnlyWhenInstalled)
{
    const CEarlierProduct &advertised = Product(3, 0, 0);
    const CEarlierProduct &installed = Product(4, 0, 0);
    for (const CEarlierProduct *product : {&advertised, &installed}) {
        m_installed.Set(product->productCode, u"UninstallString"_s, u"MsiExec.exe /X"_s + product->productCode);
        m_installed.Set(product->productCode, u"InstallLocation"_s, u"/opt/q/"_s + product->versionText + u'/');
    }
    // Both products have the same kind of uninstall values, so the state decides: 1 is left out
    // and 5 counts as installed.
    m_installed.SetState(advertised.productCode, 1);
    m_installed.SetState(installed.productCode, 5);
    const QString productKey =
        u"Software\\%1\\%2\\%3"_s.arg(installed.company, installed.editionKey, installed.versionText);
    // Only the user's key: found with the user's values.
    GetRegistry().WriteText(
        RegistryRoot::CurrentUser, productKey + u"\\Library"_s, u"Local Path"_s, u"/home/u/lib5/"_s);

    const auto found = FindAll();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].product, &installed);
    EXPECT_EQ(found[0].installFolder, u"/opt/q/5.0"_s);
    EXPECT_EQ(found[0].libraryFolder, u"/home/u/lib5"_s);
}

TEST_F(PreviousVersionsTest, InstallerProductWithoutItsKeyHasNoLibrary)
{
    const CEarlierProduct &product = Product(5, 0, 0);
    m_installed.Set(product.productCode, u"UninstallString"_s, u"x"_s);
    m_installed.SetState(product.productCode, 5);
    const auto found = FindAll();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].installFolder.isEmpty());
    EXPECT_TRUE(found[0].libraryFolder.isEmpty());
}

TEST_F(PreviousVersionsTest, FiltersMatchOnEveryField)
{
    for (const CEarlierProduct &product : m_versions.GetProducts()) {
        if (!product.windowsInstaller)
            m_installed.Set(product.uninstallKey, u"UninstallString"_s, u"u"_s);
    }
    m_versions.Scan(1, -1, -1);
    int position = 0, count = 0;
    while (const CEarlierInstallation *found = m_versions.FindInstallation(-1, 0, 1, position)) {
        EXPECT_EQ(found->product->generation, 1);
        EXPECT_EQ(found->product->edition, 1);
        ++count;
    }
    // The demos of 2.0 and 2.1.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(position, 2);
}

TEST(EarlierInstallFile, ListsInstallationsBySection)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"EarlierInstallations.ini"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[quillestra 2.0]\r\nUninstallString=/opt/u -f/opt/q2/i.log\r\n"
               "[{A}]\r\nUninstallString=x\r\n[{B}]\r\nUninstallString=x\r\nInstallState=1\r\n");
    file.close();
    const CEarlierInstallFile listing(path);
    // Section and value names are found whatever their case.
    EXPECT_EQ(listing.ReadUninstallValue(u"QUILLESTRA 2.0"_s, u"uninstallstring"_s), u"/opt/u -f/opt/q2/i.log"_s);
    EXPECT_FALSE(listing.ReadUninstallValue(u"quillestra 2.1"_s, u"UninstallString"_s));
    // {A} has no InstallState and counts as 5, {B} gives the 1 it states, and {C} has no section
    // and gives -1.
    EXPECT_EQ(listing.QueryProductState(u"{A}"_s), 5);
    EXPECT_EQ(listing.QueryProductState(u"{B}"_s), 1);
    EXPECT_EQ(listing.QueryProductState(u"{C}"_s), -1);
    EXPECT_EQ(CEarlierInstallFile(folder.filePath(u"missing.ini"_s)).QueryProductState(u"{A}"_s), -1);
}
