/*
 * Carries out the custom actions through a registry, an opener, a launcher and a random source
 * that the caller hands in. The two launching actions build a path from a folder property of the
 * session and go on only when that file exists. The two identifier actions share the key path and
 * value name fetched at construction, and both delete the old values first.
 */
#include "installer/QLXInstActions.h"

#include "core/util/FileUtils.h"
#include "core/util/PathUtils.h"
#include "installer/InstallerSettings.h"
#include "installer/SessionProperties.h"
#include "platform/shell/ShellOpen.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr RegistryRoot kInstallIdRoots[] = {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser};

// The path of name inside the folder the property gives; empty when it cannot be read or is empty.
QString PathInPropertyFolder(MSIHANDLE session, const char *property, const QString &name)
{
    // An unreadable property becomes empty text here, so both cases take the same way through
    // AppendPathComponent.
    QString path = GetSessionProperty(session, property).value_or(QString());
    if (!AppendPathComponent(path, name))
        return {};
    return path;
}

} // namespace

// The registry and the opener are kept as references and must outlive this object.
CQLXInstActions::CQLXInstActions(IRegistry &registry, IShellOpener &opener, ProcessLauncher launch, RandomSource random)
    : m_registry(registry)
    , m_opener(opener)
    , m_launch(std::move(launch))
    , m_random(std::move(random))
    , m_productKey(ProductKeyPath())
    , m_valueName(InstallIdValueName())
{
}

void CQLXInstActions::LaunchReadMe(MSIHANDLE session)
{
    const QString readMe = PathInPropertyFolder(session, "HELPDIR", u"pdfs/ReadMe.pdf"_s);
    // An installer asks nobody: a target the opener would ask about is not opened.
    if (!readMe.isEmpty() && FileExists(readMe))
        m_opener.Open(readMe, [](const QString &) { return false; });
}

void CQLXInstActions::LaunchProgram(MSIHANDLE session)
{
    const QString program = PathInPropertyFolder(session, "INSTALLDIR", u"quillestra"_s);
    if (!program.isEmpty() && FileExists(program))
        m_launch(program, GetSessionProperty(session, "INSTALLDIR").value_or(QString()));
}

void CQLXInstActions::CreatePerInstallValue(MSIHANDLE session)
{
    // This comes before the key check and the draw, so that when either ends the action early no
    // new identifier is written and the old one has still been asked to go. Both roots are covered
    // because an earlier installation may have used the other scope.
    DeleteInstallIdValues();
    const RegistryRoot root = InstallIdRoot(GetSessionProperty(session, "CustomActionData").value_or(QString()));
    if (!m_registry.KeyExists(root, m_productKey))
        return;

    // The program takes an identifier of -1 for "no installer identifier": never write that one.
    std::optional<quint32> id;
    // A draw of 0xFFFFFFFF, which is -1 as a signed number, is repeated; an empty result ends the
    // loop at once and nothing is written.
    do
        id = m_random();
    while (id && *id == 0xFFFFFFFFu);
    if (id)
        m_registry.WriteNumber(root, m_productKey, m_valueName, *id);
}

void CQLXInstActions::CreatePerInstallValue_RB()
{
    DeleteInstallIdValues();
}

void CQLXInstActions::UpdateUIForReboot(MSIHANDLE session)
{
    if (IsSessionModeOn(session, MsiRunMode::MSIRUNMODE_REBOOTATEND)
        || IsSessionModeOn(session, MsiRunMode::MSIRUNMODE_REBOOTNOW)) {
        SetSessionProperty(session, "SHOWLAUNCHPROGRAM", QString());
        SetSessionProperty(session, "LAUNCHPROGRAM", QString());
    }
}

void CQLXInstActions::DeleteInstallIdValues()
{
    for (const RegistryRoot root : kInstallIdRoots) {
        if (m_registry.KeyExists(root, m_productKey))
            m_registry.DeleteValue(root, m_productKey, m_valueName);
    }
}
