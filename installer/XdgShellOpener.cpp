/*
 * Leaves the decision about the target to OpenShellTarget and runs xdg-open on the URL its
 * callback receives.
 */
#include "installer/XdgShellOpener.h"

#include <QStringList>

#include "platform/shell/Process.h"

using namespace Qt::Literals::StringLiterals;

bool CXdgShellOpener::Open(const QString &target, const ShellConfirm &confirm)
{
    return OpenShellTarget(target, confirm, [](const QUrl &url) {
        return RunProcess(u"xdg-open"_s, {url.toString(QUrl::FullyEncoded)}, false, true);
    });
}
