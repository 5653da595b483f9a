/*
 * Builds the network requests for the update manifest and for archives, and reads the manifest's
 * JSON into an UpdateManifest. Both requests start from baseRequest and then pass through
 * guardRedirects, so every redirect waits for an UpdateServer::isAllowedUrl check. The manifest
 * reply is also handed to a ManifestAnswer together with the size cap and the deadline. parse
 * fills the fields only when the text is a JSON object. isNewer compares two version texts.
 */
#include "dialogs/UpdateManifest.h"

#include "dialogs/ManifestAnswer.h"
#include "platform/UpdateServer.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

// These are not const, so a value set here is read at each request: transferTimeoutMs by
// baseRequest, and the two manifest limits by requestManifest. 30000 ms is 30 s, and 256 * 1024 is
// 262144 bytes.
int UpdateManifest::transferTimeoutMs = 30000;
int UpdateManifest::manifestDeadlineMs = 30000;
qint64 UpdateManifest::maxManifestBytes = 256 * 1024;
// 512 MiB, which is 536870912 bytes, built as a 64-bit value.
qint64 UpdateManifest::maxArchiveBytes = qint64(512) * 1024 * 1024;

namespace {

QNetworkRequest baseRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", UpdateManifest::UserAgent);
    // Under this policy Qt follows a redirect only once redirectAllowed() is emitted on the reply,
    // which guardRedirects does after its check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(UpdateManifest::transferTimeoutMs);
    return request;
}

// A redirect is followed only to an allowed address.
void guardRedirects(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        const QUrl resolved = reply->url().resolved(target);
        if (UpdateServer::isAllowedUrl(resolved)) {
            emit reply->redirectAllowed();
        } else {
            qWarning() << "redirect refused:" << resolved.toString();
            // Aborting ends the reply as a failed request instead of following the redirect.
            reply->abort();
        }
    });
}

} // namespace

UpdateManifest::ParseResult UpdateManifest::parse(const QByteArray &text, UpdateManifest *out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return ParseResult::NotJson;
    if (!doc.isObject())
        return ParseResult::NotObject;
    // A missing or non-object "Ostra_Series" yields an empty object, so every field below reads as
    // "" and the result is still Ok.
    const QJsonObject series = doc.object().value(QStringLiteral("Ostra_Series")).toObject();
    auto str = [&series](const QString &key) { return series.value(key).toString(); };
    out->latestVersion = str(QStringLiteral("LatestVerison"));
    out->url = str(QStringLiteral("Url"));
    out->updateTime = str(QStringLiteral("UpdateTime"));
    out->releaseNoteCh = str(QStringLiteral("ReleaseNoteCh"));
    out->releaseNoteEn = str(QStringLiteral("ReleaseNoteEn"));
    // Indexes 0..4 are taken as DeviceModel values, and the keys for each come from
    // firmwareVersionKey and firmwareUrlKey.
    for (int i = 0; i < 5; ++i) {
        const DeviceModel model = DeviceModel(i);
        out->firmwareVersion[i] = str(firmwareVersionKey(model));
        out->firmwareUrl[i] = str(firmwareUrlKey(model));
    }
    return ParseResult::Ok;
}

QString UpdateManifest::firmwareVersionKey(DeviceModel model)
{
    if (model == DeviceModel::Dalvo)
        return QStringLiteral("HardwareFirmwareVersion");
    // A model other than Dalvo gets its display name appended, so a model shown as Gorvan reads
    // "HardwareFirmwareVersion_Gorvan".
    return QStringLiteral("HardwareFirmwareVersion_") + deviceModelInfo(model).displayName();
}

QString UpdateManifest::firmwareUrlKey(DeviceModel model)
{
    if (model == DeviceModel::Dalvo)
        return QStringLiteral("FirmwareUrl");
    return QStringLiteral("FirmwareUrl_") + deviceModelInfo(model).displayName();
}

bool UpdateManifest::isNewer(const QString &current, const QString &latest)
{
    // Allowing one to six digits per part keeps toInt within int range.
    static const QRegularExpression form(QStringLiteral("^V(\\d{1,6})\\.(\\d{1,6})$"));
    const QRegularExpressionMatch a = form.match(current.trimmed());
    const QRegularExpressionMatch b = form.match(latest.trimmed());
    if (a.hasMatch() && b.hasMatch()) {
        const int majorA = a.captured(1).toInt(), minorA = a.captured(2).toInt();
        const int majorB = b.captured(1).toInt(), minorB = b.captured(2).toInt();
        // For V1.9 against V1.13 the majors are equal and 9 < 13, so the result is true.
        return majorA < majorB || (majorA == majorB && minorA < minorB);
    }
    // The fallback is QString ordering by code unit, so "1.9" against "1.13" gives false, because
    // '9' sorts after '1'.
    return current < latest;
}

QNetworkReply *UpdateManifest::requestManifest(QNetworkAccessManager *manager)
{
    QNetworkReply *reply = manager->get(baseRequest(UpdateServer::urlForPath(QString::fromLatin1(ManifestPath))));
    guardRedirects(reply);
    new ManifestAnswer(reply, maxManifestBytes, manifestDeadlineMs);
    return reply;
}

QNetworkReply *UpdateManifest::requestArchive(QNetworkAccessManager *manager, const QUrl &url)
{
    // The check runs before anything is sent, so a refused address yields null and no request
    // exists.
    if (!UpdateServer::isAllowedUrl(url)) {
        qWarning() << "download address refused:" << url.toString();
        return nullptr;
    }
    QNetworkRequest request = baseRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/zip"));
    QNetworkReply *reply = manager->get(request);
    guardRedirects(reply);
    return reply;
}
