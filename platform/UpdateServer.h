#pragma once

// Where the maker's update server is, and which addresses the program may
// fetch from.
//
// The base URL (scheme, host, optional port) defaults to the maker's site
// and is overridden by the environment variable PULTRANE_UPDATE_BASE_URL.
// Every address is https; plain http is accepted only for a loopback host,
// and only when the override itself names a loopback host (tests and the run
// script serve manifests and archives from a server of their own).

#include <QString>
#include <QUrl>

class UpdateServer
{
public:
    static constexpr const char *EnvironmentVariable = "PULTRANE_UPDATE_BASE_URL";
    static constexpr const char *DefaultBaseUrl = "https://www.vexlora.com";

    // The base URL in effect (the default when the override is unset, empty
    // or not an allowed address).
    static QUrl baseUrl();
    // baseUrl() with the given absolute path ("/images/software_update.json").
    static QUrl urlForPath(const QString &path);
    // True for an https URL with a host, and for an http URL on a loopback
    // host while the override names a loopback host.
    static bool isAllowedUrl(const QUrl &url);
};
