#include "update/UpdateConfig.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/profile/ProfileFile.h"
#include "update/ProductUpdaterLogging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The buffer the configuration's values were read with.
constexpr int VALUE_CHARS = 2048;

void ReadText(const CProfileFile &file, const QString &section, const QString &key, QString &value)
{
    if (const std::optional<QString> found = file.Value(section, key))
        value = file.GetString(section, key, {}, VALUE_CHARS);
}

void ReadUrl(const CProfileFile &file, const QString &key, QString &url)
{
    ReadText(file, u"General"_s, key, url);
    // Allowed for servers inside a company's network; said in the log so that it is seen.
    if (url.startsWith(u"http://"_s, Qt::CaseInsensitive))
        qCInfo(lcProductUpdater) << "UpdateCfg.ini:" << key
                                 << "uses plain http:" << QUrl(url).toString(QUrl::RemovePassword);
}

void ReadFlag(const CProfileFile &file, const QString &key, bool &flag)
{
    if (const std::optional<QString> found = file.Value(u"HTTP"_s, key))
        flag = *found == u"1"_s;
}

} // namespace

SUpdateConfig DefaultUpdateConfig(const QString &productFolder, const QString &versionFolder, const QString &edition)
{
    const QString base = QString::fromUtf16(UPDATE_SITE) + u"/productupdates/%1/%2/%3/"_s;
    const QString folder = base.arg(productFolder, versionFolder, edition);
    SUpdateConfig config;
    config.manifestUrl = folder + u"product.inf"_s;
    config.manualUrl = folder + u"index.html"_s;
    config.releaseNotesUrl = folder + u"releasenotes.html"_s;
    return config;
}

void ReadUpdateConfig(const QString &path, SUpdateConfig &config)
{
    if (!QFileInfo::exists(path))
        return;
    CProfileFile file;
    QString reason;
    if (!file.Load(path, &reason)) {
        qCWarning(lcProductUpdater) << "UpdateCfg.ini could not be read:" << reason;
        return;
    }
    ReadUrl(file, u"InfURL"_s, config.manifestUrl);
    ReadUrl(file, u"ManualURL"_s, config.manualUrl);
    ReadUrl(file, u"RelNotesURL"_s, config.releaseNotesUrl);
    if (const std::optional<QString> allow = file.Value(u"General"_s, u"AllowRestrictedUsers"_s))
        config.allowRestrictedUsers = *allow == u"1"_s;

    const QString http = u"HTTP"_s;
    ReadText(file, http, u"Username"_s, config.server.user);
    ReadText(file, http, u"Password"_s, config.server.password);
    ReadText(file, http, u"ProxyUsername"_s, config.proxy.user);
    ReadText(file, http, u"ProxyPassword"_s, config.proxy.password);
    ReadText(file, http, u"ProxyServer"_s, config.proxyServer);
    QString connection;
    ReadText(file, http, u"ConnectionType"_s, connection);
    if (connection.compare(u"UsePreConfig"_s, Qt::CaseInsensitive) == 0)
        config.connection = HttpConnectionType::SystemSettings;
    else if (connection.compare(u"DirectToInternet"_s, Qt::CaseInsensitive) == 0)
        config.connection = HttpConnectionType::Direct;
    else if (connection.compare(u"UseProxy"_s, Qt::CaseInsensitive) == 0)
        config.connection = HttpConnectionType::NamedProxy;
    ReadFlag(file, u"PromptForProxyDetails"_s, config.promptForProxy);
    ReadFlag(file, u"PromptForHTTPDetails"_s, config.promptForServer);
}

SHttpDownloadRequest MakeDownloadRequest(const SUpdateConfig &config, const QString &url, const QString &targetFile)
{
    SHttpDownloadRequest request;
    request.sourceUrl = url;
    request.targetFile = targetFile;
    request.connection = config.connection;
    request.proxyServer = config.proxyServer;
    request.server = config.server;
    request.proxy = config.proxy;
    request.promptForServer = config.promptForServer;
    request.promptForProxy = config.promptForProxy;
    return request;
}
