/*
 * Chooses the update server's base URL and decides which URLs may be fetched. The base is the
 * environment override when that is https or loopback http, and otherwise the built-in default.
 * The override is reread from the environment on every call.
 */
#include "platform/UpdateServer.h"

#include <QDebug>
#include <QHostAddress>

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    // setAddress accepts only literal addresses, so a host name other than localhost never counts
    // as loopback.
    return address.setAddress(host) && address.isLoopback();
}

// The override, when it is set and names an http(s) server.
QUrl overrideUrl()
{
    const QString text = qEnvironmentVariable(UpdateServer::EnvironmentVariable).trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return url;
    qWarning() << UpdateServer::EnvironmentVariable << "ignored: only https, or http on a loopback host:" << text;
    return QUrl();
}

} // namespace

QUrl UpdateServer::baseUrl()
{
    QUrl url = overrideUrl();
    if (!url.isValid())
        url = QUrl(QString::fromLatin1(DefaultBaseUrl));
    QUrl base;
    base.setScheme(url.scheme().toLower());
    base.setHost(url.host());
    base.setPort(url.port());
    return base;
}

QUrl UpdateServer::urlForPath(const QString &path)
{
    QUrl url = baseUrl();
    url.setPath(path);
    return url;
}

bool UpdateServer::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http") || !isLoopbackHost(url.host()))
        return false;
    const QUrl override = overrideUrl();
    // An https override does not admit loopback http.
    return override.isValid() && override.scheme().toLower() == QLatin1String("http");
}
