#pragma once

#include <QString>

#include <optional>
#include <vector>

// Which earlier products and editions of the maker are installed, and where each keeps its library, so
// that their checklists and risk scoring systems can be imported.
//
// An earlier product is found through two sources. Its installation is listed where installers list
// what they installed (IEarlierInstallRegistry: on this system a file of the user's settings home,
// one section per installation); its own settings, among them its library folder, are keys of the
// settings registry in place (GetRegistry) under its company, product or edition and version. A
// missing entry only means that the product is not installed or has no library; nothing is reported.

// The program's own installer product code: what is found for it is the running installation.
inline constexpr const char16_t *OWN_PRODUCT_CODE = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}";

// One row of the built-in table of earlier products.
struct CEarlierProduct
{
    int generation; // 0-7: versions 1.x to 8.x
    int productLine; // 0 the main product; others sibling products and editions made for firms
    int edition; // 0 full, 1 demo, 2 network client, 3 network server, 4 trial, 5 training, 6 with standards
    int versionNumber; // major * 10000 + minor * 100
    QString displayName;
    QString uninstallKey; // older installer: its entry among the installed programs
    QString productCode; // Windows Installer: its product code, also the name of its entry
    QString company;
    QString productKey; // older installer: the key under the company key
    QString editionKey; // Windows Installer: the key under the company key
    QString versionText; // the version key under the edition key
    QString programFile;
    bool windowsInstaller;
};

// One installation found.
struct CEarlierInstallation
{
    const CEarlierProduct *product = nullptr;
    QString installFolder; // without a trailing separator; may be empty
    QString libraryFolder; // likewise
};

// The list of installed programs and the installer's state of a product.
class IEarlierInstallRegistry
{
public:
    virtual ~IEarlierInstallRegistry() = default;
    // A value ("UninstallString", "InstallLocation") of the entry named entry (an uninstall key or a
    // product code); nothing when the entry or the value is missing.
    virtual std::optional<QString> ReadUninstallValue(const QString &entry, const QString &name) const = 0;
    // The Windows Installer state of the product (5 installed); -1 when unknown.
    virtual int QueryProductState(const QString &productCode) const = 0;
};

// The list kept in a file: "[<uninstall key or product code>]" sections with the keys
// "UninstallString", "InstallLocation" and, for an installer product, "InstallState" (5 when the
// key is missing: a listed product counts as installed).
class CEarlierInstallFile final : public IEarlierInstallRegistry
{
public:
    explicit CEarlierInstallFile(QString path);
    // "<user's config folder>/Tarrowmere/EarlierInstallations.ini".
    static QString DefaultPath();

    std::optional<QString> ReadUninstallValue(const QString &entry, const QString &name) const override;
    int QueryProductState(const QString &productCode) const override;

private:
    QString m_path;
};

IEarlierInstallRegistry &GetEarlierInstallRegistry();
// Installs registry (not owned; nullptr restores the file in the user's settings home) and returns the
// one it replaces.
IEarlierInstallRegistry *InstallEarlierInstallRegistry(IEarlierInstallRegistry *registry);

// The table of earlier products and the installations last found, in the order found.
class CPreviousVersions
{
public:
    CPreviousVersions();

    const std::vector<CEarlierProduct> &GetProducts() const { return m_products; }

    // Forgets what was found, then looks for an installation of every row that matches (-1 matches any
    // value), in table order.
    bool Scan(int generation, int productLine, int edition);
    // The next found installation whose row matches, beyond the position matches already returned;
    // raises position. Null when there is none.
    const CEarlierInstallation *FindInstallation(int generation, int productLine, int edition, int &position) const;

private:
    void FindOldInstallation(const CEarlierProduct &product);
    void FindMsiInstallation(const CEarlierProduct &product);

    std::vector<CEarlierProduct> m_products;
    std::vector<CEarlierInstallation> m_found;
};

// The process-wide finder, created on first use; scanNow scans for every product at once.
CPreviousVersions &GetPreviousVersions(bool scanNow);

// The installation folder an older installer's uninstall command names: the folder of the log file
// given after "-f"; empty without one.
QString ReadUninstallInfo(const QString &uninstallString);
