#include "updaters/TargetFolders.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "update/ProductIdentity.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kUserMacros{u"[LibraryDir]"_s, u"[TempDir]"_s};

QString WithoutTrailingSeparator(QString path)
{
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

} // namespace

CTargetFolders::CTargetFolders(const QString &tempFolder,
    const QString &installFolder,
    const QString &libraryFolder,
    const QString &dataFolder,
    const QString &updaterFolder)
{
    m_macros = {
        {u"[TempDir]"_s, WithoutTrailingSeparator(tempFolder)},
        {u"[InstallDir]"_s, WithoutTrailingSeparator(installFolder)},
        {u"[LibraryDir]"_s, WithoutTrailingSeparator(libraryFolder)},
        {u"[DataDir]"_s, WithoutTrailingSeparator(dataFolder)},
        {u"[UpdaterDir]"_s, WithoutTrailingSeparator(updaterFolder)},
        {u"[WindowsDir]"_s, QString()},
        {u"[WindowsSystemDir]"_s, QString()},
    };
    QStringList installationRoots;
    for (const auto &[macro, value] : m_macros) {
        if (value.isEmpty() || !QDir::isAbsolutePath(value))
            continue;
        m_roots.append(ResolvePath(value));
        (kUserMacros.contains(macro) ? m_userRoots : installationRoots).append(m_roots.last());
    }
    // A library inside the installation (its shared default library) is reached as the user's only
    // through its macro; one that holds the installation does not make the installation the user's.
    m_userRoots.removeIf([&installationRoots](const QString &userRoot) {
        return std::any_of(installationRoots.cbegin(), installationRoots.cend(), [&userRoot](const QString &root) {
            return IsInsideFolder(userRoot, root) || IsInsideFolder(root, userRoot);
        });
    });
}

QString CTargetFolders::ExpandMacros(const QString &text) const
{
    QString expanded = text;
    for (const auto &[macro, value] : m_macros)
        expanded.replace(macro, value);
    expanded.replace(u'\\', u'/');
    return WithoutTrailingSeparator(expanded);
}

QString CTargetFolders::ResolveTarget(const QString &target) const
{
    const QString expanded = ExpandMacros(target);
    if (!QDir::isAbsolutePath(expanded))
        return {};
    for (QChar c : expanded) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
    }
    const QString resolved = ResolvePath(expanded);
    for (const QString &root : m_roots) {
        if (IsInsideFolder(resolved, root))
            return resolved;
    }
    return {};
}

bool CTargetFolders::IsUsersFolder(const QString &target) const
{
    for (const QString &macro : kUserMacros) {
        if (target.contains(macro))
            return true;
    }
    const QString resolved = ResolveTarget(target);
    for (const QString &root : m_userRoots) {
        if (IsInsideFolder(resolved, root))
            return true;
    }
    return false;
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool IsInsideFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix);
}

QString FindDataFolder(const QString &programFolder)
{
    const QString installed = QDir::cleanPath(programFolder + u"/../share/quillestra"_s);
    return QFileInfo(installed).isDir() ? installed : programFolder;
}
