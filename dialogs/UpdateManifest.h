#pragma once

// The update manifest "/images/software_update.json" on the maker's server:
// its request, its reading, and the comparison of version texts.
//
//   { "Ostra_Series": { "LatestVerison": "V1.13", "Url": "https://.../x.zip",
//       "HardwareFirmwareVersion": "V1.08", "FirmwareUrl": "...",            (Dalvo)
//       "HardwareFirmwareVersion_Gorvan": "...", "FirmwareUrl_Gorvan": "...", ... } }
//
// Every request (manifest and archives) carries "User-Agent: RT-Thread ART",
// has a transfer time-out, has a size cap, and follows a redirect only to an
// address that UpdateServer::isAllowedUrl accepts. TLS errors are never
// ignored. A manifest request also has an overall deadline; its answer is
// read with ManifestAnswer::take.

#include "device/DeviceModel.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class UpdateManifest
{
public:
    enum class ParseResult { Ok, NotJson, NotObject };

    static constexpr const char *ManifestPath = "/images/software_update.json";
    static constexpr const char *UserAgent = "RT-Thread ART";

    // Transfers that move no byte for this long are aborted. Milliseconds.
    static int transferTimeoutMs;
    // A manifest request still running after this long is aborted, however
    // steadily its answer trickles. Milliseconds.
    static int manifestDeadlineMs;
    // A manifest is a few KB. A reply that announces or delivers more than
    // this is aborted and ends as a failed request (its reply reports
    // OperationCanceledError), so the caller takes its failure path.
    static qint64 maxManifestBytes;
    // An archive download larger than this is aborted (ArchiveDownload).
    static qint64 maxArchiveBytes;

    QString latestVersion;      // "LatestVerison"
    QString url;                // "Url"
    QString updateTime;
    QString releaseNoteCh;
    QString releaseNoteEn;
    QString firmwareVersion[5]; // by DeviceModel
    QString firmwareUrl[5];

    // Reads a manifest text. Keys that are absent or no string read as "".
    static ParseResult parse(const QByteArray &text, UpdateManifest *out);

    QString firmwareVersionOf(DeviceModel model) const { return firmwareVersion[int(model)]; }
    QString firmwareUrlOf(DeviceModel model) const { return firmwareUrl[int(model)]; }
    // The manifest keys of a model's firmware version and archive address.
    static QString firmwareVersionKey(DeviceModel model);
    static QString firmwareUrlKey(DeviceModel model);

    // True when latest names a newer version than current. Two texts of the
    // form V<major>.<minor> compare by number (V1.9 is older than V1.13);
    // anything else compares as text, code unit by code unit.
    static bool isNewer(const QString &current, const QString &latest);

    // GET of the manifest on the update server, through manager; the reply
    // is aborted past maxManifestBytes or manifestDeadlineMs. Its body is
    // read, when it has finished, with ManifestAnswer::take.
    static QNetworkReply *requestManifest(QNetworkAccessManager *manager);
    // GET of an archive address with the content type "application/zip".
    // Null (nothing sent) for an address that is not allowed.
    static QNetworkReply *requestArchive(QNetworkAccessManager *manager, const QUrl &url);
};
