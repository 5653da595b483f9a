#include "dialogs/UpdateManifest.h"

#include "platform/UpdateServer.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

int UpdateManifest::transferTimeoutMs = 30000;
qint64 UpdateManifest::maxManifestBytes = 256 * 1024;
qint64 UpdateManifest::maxArchiveBytes = qint64(512) * 1024 * 1024;

namespace {

QNetworkRequest baseRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", UpdateManifest::UserAgent);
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
            reply->abort();
        }
    });
}

// The reply is aborted as soon as its length header or the bytes it holds
// pass maxBytes. (readyRead comes with every chunk; downloadProgress is
// throttled and may come only once everything is buffered.) The body is read
// by the caller when the reply has finished, so bytesAvailable() is all that
// arrived. The read buffer, a little larger than maxBytes, keeps the network
// thread from queueing more while the abort is on its way; a body within the
// cap fits it whole, so it never stalls.
void capBody(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setReadBufferSize(maxBytes + 64 * 1024);
    auto abortWhenLarger = [reply, maxBytes](qint64 bytes) {
        if (bytes <= maxBytes)
            return;
        qWarning() << "reply larger than" << maxBytes << "bytes, aborted:" << reply->url().toString();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, abortWhenLarger] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            abortWhenLarger(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, abortWhenLarger] { abortWhenLarger(reply->bytesAvailable()); });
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
    const QJsonObject series = doc.object().value(QStringLiteral("Ostra_Series")).toObject();
    auto str = [&series](const QString &key) { return series.value(key).toString(); };
    out->latestVersion = str(QStringLiteral("LatestVerison"));
    out->url = str(QStringLiteral("Url"));
    out->updateTime = str(QStringLiteral("UpdateTime"));
    out->releaseNoteCh = str(QStringLiteral("ReleaseNoteCh"));
    out->releaseNoteEn = str(QStringLiteral("ReleaseNoteEn"));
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
    static const QRegularExpression form(QStringLiteral("^V(\\d{1,6})\\.(\\d{1,6})$"));
    const QRegularExpressionMatch a = form.match(current.trimmed());
    const QRegularExpressionMatch b = form.match(latest.trimmed());
    if (a.hasMatch() && b.hasMatch()) {
        const int majorA = a.captured(1).toInt(), minorA = a.captured(2).toInt();
        const int majorB = b.captured(1).toInt(), minorB = b.captured(2).toInt();
        return majorA < majorB || (majorA == majorB && minorA < minorB);
    }
    return current < latest;
}

QNetworkReply *UpdateManifest::requestManifest(QNetworkAccessManager *manager)
{
    QNetworkReply *reply = manager->get(baseRequest(UpdateServer::urlForPath(QString::fromLatin1(ManifestPath))));
    guardRedirects(reply);
    capBody(reply, maxManifestBytes);
    return reply;
}

QNetworkReply *UpdateManifest::requestArchive(QNetworkAccessManager *manager, const QUrl &url)
{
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
