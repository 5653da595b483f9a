#pragma once

// One archive download into the update directory ("<cwd>/UpdateProgram"),
// shared by the update page and the connection dialog's firmware panel.
//
//   auto *d = new ArchiveDownload(manager, this);
//   connect(d, &ArchiveDownload::progress, ...);            // bytes so far, total
//   connect(d, &ArchiveDownload::finished, ..., Qt::QueuedConnection);
//   if (!d->start(url)) show(d->errorString());
//
// start() refuses an address that is not allowed (UpdateServer) or whose
// file name is unusable, empties the directory of plain files, and writes
// the body into "<directory>/<file name>". A download that fails (network
// error, time-out, refused redirect, status other than 200, write error, a
// body larger than UpdateManifest::maxArchiveBytes by its length header or
// by the bytes written) closes and removes its file before
// finished(status, false) is emitted.
//
// The update page (CHECKUPDATA) and the connection dialog keep one each.
// Their download state lives here under these names: the update page's
// m_reply and the dialog's downloadReply are m_reply; its m_file and the
// dialog's downloadFile are m_file; m_url and m_downloadClock are the same;
// readyRead() appends what arrived to the file, and replyFinished() is the
// end of a download (replyFinished_zip of both windows), which reaches the
// window's completion handler through finished(), queued. The progress
// handlers' m_lastInterval is not needed: the speed is the bytes received
// over m_downloadClock's elapsed time (elapsedMs()).

#include <QElapsedTimer>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class ArchiveDownload : public QObject
{
    Q_OBJECT

public:
    ArchiveDownload(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~ArchiveDownload() override;

    bool start(const QString &url);
    bool isRunning() const { return m_reply != nullptr; }

    QString fileName() const { return m_fileName; }
    QString directory() const { return m_directory; }
    QString filePath() const { return m_filePath; }
    QString errorString() const { return m_error; }
    QUrl url() const { return m_url; }
    // Milliseconds since the request was sent.
    qint64 elapsedMs() const { return m_downloadClock.isValid() ? m_downloadClock.elapsed() : 0; }

signals:
    void progress(qint64 bytesReceived, qint64 bytesTotal);
    // statusCode: the HTTP status (0 when there is none). ok: status 200 and
    // the whole body is in filePath().
    void finished(int statusCode, bool ok);

private slots:
    void readyRead();
    void replyFinished();

private:
    void discardFile();
    // Aborts the reply with `error` when `bytes` passes the size cap.
    bool abortWhenTooLarge(qint64 bytes);

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    qint64 m_written = 0;
    bool m_writeFailed = false;
    QString m_fileName;
    QString m_directory;
    QString m_filePath;
    QString m_error;
    QUrl m_url;
    QElapsedTimer m_downloadClock;
};
