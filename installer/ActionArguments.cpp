#include "installer/ActionArguments.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kRunModeArgument = "RUNMODE";

std::optional<QList<int>> ParseRunModes(const QByteArray &text)
{
    QList<int> modes;
    for (const QByteArray &part : text.split(',')) {
        bool ok = false;
        const int mode = part.toInt(&ok);
        if (!ok || mode < 0)
            return std::nullopt;
        modes.append(mode);
    }
    return modes;
}

} // namespace

const QByteArrayList &CustomActionNames()
{
    static const QByteArrayList names = {
        "LaunchReadMe", "LaunchProgram", "CreatePerInstallValue", "CreatePerInstallValue_RB", "UpdateUIForReboot"};
    return names;
}

std::optional<SActionRequest> ParseActionArguments(const QByteArrayList &arguments, QString *error)
{
    SActionRequest request;
    qsizetype next = 0;
    if (next < arguments.size() && arguments[next] == "--create-key") {
        request.createKey = true;
        ++next;
    }
    if (next >= arguments.size()) {
        *error = u"no action given"_s;
        return std::nullopt;
    }
    request.action = arguments[next++];
    if (!CustomActionNames().contains(request.action)) {
        *error = u"unknown action \"%1\""_s.arg(QString::fromLocal8Bit(request.action));
        return std::nullopt;
    }
    for (; next < arguments.size(); ++next) {
        const QByteArray &argument = arguments[next];
        const qsizetype equals = argument.indexOf('=');
        if (equals <= 0) {
            *error = u"\"%1\" is not NAME=VALUE"_s.arg(QString::fromLocal8Bit(argument));
            return std::nullopt;
        }
        const QByteArray name = argument.left(equals);
        const QByteArray value = argument.mid(equals + 1);
        if (name != kRunModeArgument) {
            request.properties.append({name, value});
            continue;
        }
        const std::optional<QList<int>> modes = ParseRunModes(value);
        if (!modes) {
            *error =
                u"RUNMODE takes run-mode numbers separated by commas, not \"%1\""_s.arg(QString::fromLocal8Bit(value));
            return std::nullopt;
        }
        request.runModes += *modes;
    }
    return request;
}

QString ActionUsage()
{
    return u"usage: qlxinst-action [--create-key] ACTION [NAME=VALUE]...\n"
           "Runs one of the installer's custom actions: %1.\n"
           "  NAME=VALUE        sets the installer property NAME\n"
           "  RUNMODE=N[,N...]  turns the run modes N on (6: a reboot at the end, 7: a reboot now)\n"
           "  --create-key      first creates the product's settings key where CustomActionData puts\n"
           "                    the installation identifier (\"1\": machine-wide, else the user's)\n"
           "Each property the action sets is printed as NAME=VALUE. With DPKG_ROOT set, the settings\n"
           "below that root are used.\n"_s.arg(QString::fromLatin1(CustomActionNames().join(", ")));
}
