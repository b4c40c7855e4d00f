// qlxinst-action: runs one custom action of the installer library for an install script, with the
// installer's properties and run modes taken from its arguments (see ActionArguments.h).

#include <cstdio>

#include <QCoreApplication>
#include <QLibrary>

#include "installer/ActionArguments.h"
#include "installer/InstallerSettings.h"
#include "platform/msi/MsiPropertySession.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int EXIT_USAGE = 2;

int Fail(const QString &message, int status = 1)
{
    std::fprintf(stderr, "qlxinst-action: %s\n", qPrintable(message));
    return status;
}

// Creates the product's key where the installer's data puts the identifier, as the installer's own
// registry step does; the action itself opens the key but never creates it. The reason when it fails.
std::optional<QString> CreateProductKey(const QString &root, const SActionRequest &request)
{
    QByteArray data;
    for (const auto &[name, value] : request.properties) {
        if (name == "CustomActionData")
            data = value;
    }
    const RegistryRoot scope = InstallIdRoot(QString::fromLocal8Bit(data));
    if (OpenInstallerRegistry(root)->CreateKey(scope, ProductKeyPath()))
        return std::nullopt;
    const SInstallerSettingsFiles files = InstallerSettingsFiles(root);
    return u"cannot create the product's key in %1"_s.arg(
        scope == RegistryRoot::LocalMachine ? files.machine : files.user);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    QString error;
    const std::optional<SActionRequest> request = ParseActionArguments(arguments, &error);
    if (!request) {
        Fail(error, EXIT_USAGE);
        std::fputs(qPrintable(ActionUsage()), stderr);
        return EXIT_USAGE;
    }
    const std::optional<QString> root = InstallationRootFromEnvironment();
    if (!root)
        return Fail(u"DPKG_ROOT is not the absolute path of a folder: \"%1\""_s.arg(qEnvironmentVariable("DPKG_ROOT")),
            EXIT_USAGE);
    if (request->createKey) {
        if (const std::optional<QString> failure = CreateProductKey(*root, *request))
            return Fail(*failure);
    }

    // The library lies beside the driver, in the build tree as where it is installed.
    QLibrary library(QCoreApplication::applicationDirPath() + u"/libqlxinst.so"_s);
    if (!library.load())
        return Fail(library.errorString());
    const auto action = reinterpret_cast<MsiCustomAction>(library.resolve(request->action.constData()));
    if (!action)
        return Fail(library.errorString());

    CMsiPropertySession session;
    for (const auto &[name, value] : request->properties)
        session.SetProperty(name, value);
    for (const int mode : request->runModes)
        session.SetModeOn(mode);
    action(session.Handle());
    for (const auto &[name, value] : session.SetProperties())
        std::printf("%s=%s\n", name.constData(), value.constData());
    return 0;
}
