#pragma once

#include <QString>

#include "platform/http/HttpDownload.h"

// Where the update client looks for updates and how it connects: the built-in addresses of the update
// site, changed by the optional UpdateCfg.ini in the program folder, which administrators use to point
// an installation at their own server or proxy.
struct SUpdateConfig
{
    QString manifestUrl; // product.inf
    QString manualUrl; // the page that lists the packages
    QString releaseNotesUrl;
    bool allowRestrictedUsers = false;
    SHttpCredentials server;
    SHttpCredentials proxy;
    QString proxyServer;
    HttpConnectionType connection = HttpConnectionType::SystemSettings;
    bool promptForProxy = true;
    bool promptForServer = true;
};

// The update site's host. Its pages are reached over https only.
inline constexpr char16_t UPDATE_SITE[] = u"https://updates.tarrowmere.com";

// The built-in configuration: the three addresses of the site for the product folder, the version
// folder and the edition, and the connection settings' defaults.
SUpdateConfig DefaultUpdateConfig(const QString &productFolder, const QString &versionFolder, const QString &edition);

// Reads the keys that UpdateCfg.ini holds into config; absent keys, and a missing file, keep what
// config had. Addresses that use plain http are taken as they are and noted in the log; passwords are
// never logged.
void ReadUpdateConfig(const QString &path, SUpdateConfig &config);

// The download of url into targetFile with the connection settings of config.
SHttpDownloadRequest MakeDownloadRequest(const SUpdateConfig &config, const QString &url, const QString &targetFile);
