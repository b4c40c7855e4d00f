#include "platform/shell/DesktopShellOpener.h"

#include <QDesktopServices>

bool CDesktopShellOpener::Open(const QString &target, const ShellConfirm &confirm)
{
    return OpenShellTarget(target, confirm, [](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
