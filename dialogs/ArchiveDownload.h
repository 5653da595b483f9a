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
// error, time-out, refused redirect, status other than 200, write error)
// closes and removes its file before finished(status, false) is emitted.

#include <QElapsedTimer>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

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
    // Milliseconds since the request was sent.
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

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

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    bool m_writeFailed = false;
    QString m_fileName;
    QString m_directory;
    QString m_filePath;
    QString m_error;
    QElapsedTimer m_clock;
};
