#include "platform/shell/ShellOpen.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

using namespace Qt::Literals::StringLiterals;

namespace {

// Types the desktop would run rather than show: binaries, scripts, launchers and the formats that
// an installed runtime (Java, Wine, an AppImage) starts as a program.
constexpr const char16_t *PROGRAM_TYPES[] = {
    u"application/x-executable",
    u"application/x-pie-executable",
    u"application/x-sharedlib",
    u"application/x-shellscript",
    u"application/x-desktop",
    u"application/x-ms-dos-executable",
    u"application/x-msdownload",
    u"application/x-msi",
    u"application/x-ms-shortcut",
    u"application/vnd.microsoft.portable-executable",
    u"application/x-java-archive",
    u"application/vnd.appimage",
};

class CUnavailableShellOpener final : public IShellOpener
{
public:
    bool Open(const QString &, const ShellConfirm &) override { return false; }
};

CUnavailableShellOpener g_unavailable;
IShellOpener *g_installed = nullptr;

SShellTarget ClassifyLocalFile(const QString &path, const QUrl &url)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {ShellTargetKind::Missing, url};
    if (info.isFile() && IsProgramFile(path))
        return {ShellTargetKind::Refuse, url};
    return {info.isFile() ? ShellTargetKind::Open : ShellTargetKind::Ask, url};
}

} // namespace

bool IsProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isExecutable() || info.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char16_t *name : PROGRAM_TYPES) {
        if (type.inherits(QString::fromUtf16(name)))
            return true;
    }
    return false;
}

SShellTarget ClassifyShellTarget(const QString &target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return {ShellTargetKind::Missing, {}};
    if (trimmed.startsWith(u'/'))
        return ClassifyLocalFile(trimmed, QUrl::fromLocalFile(trimmed));

    const QUrl url(trimmed);
    // A relative path or plain words name nothing that could be opened.
    if (!url.isValid() || url.scheme().isEmpty())
        return {ShellTargetKind::Missing, url};
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file"_s)
        return ClassifyLocalFile(url.toLocalFile(), url);
    if ((scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty())
        return {ShellTargetKind::Open, url};
    if (scheme == u"mailto"_s)
        return {ShellTargetKind::Open, url};
    return {ShellTargetKind::Ask, url};
}

bool OpenShellTarget(const QString &target, const ShellConfirm &confirm, const ShellLaunch &launch)
{
    const SShellTarget sorted = ClassifyShellTarget(target);
    switch (sorted.kind) {
    case ShellTargetKind::Missing:
    case ShellTargetKind::Refuse:
        return false;
    case ShellTargetKind::Ask:
        // Shown as written, so that the user judges the target itself and not a cleaned-up form.
        if (!confirm || !confirm(target))
            return false;
        break;
    case ShellTargetKind::Open:
        break;
    }
    return launch && launch(sorted.url);
}

IShellOpener &GetShellOpener()
{
    return g_installed ? *g_installed : g_unavailable;
}

IShellOpener *InstallShellOpener(IShellOpener *opener)
{
    IShellOpener *previous = g_installed;
    g_installed = opener;
    return previous;
}
