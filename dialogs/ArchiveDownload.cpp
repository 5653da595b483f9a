/*
 * Downloads one archive into the update directory and reports how it ended. start() resets the
 * state, clears and checks the target, opens the file and sends the request. readyRead() appends
 * each chunk while enforcing the size cap, and replyFinished() drains the rest, decides success
 * and emits finished. A failed or abandoned download closes and deletes its partial file through
 * discardFile(), and a set m_reply is what marks a download as running.
 */
#include "dialogs/ArchiveDownload.h"

#include "dialogs/UpdateArchive.h"
#include "dialogs/UpdateManifest.h"
#include "platform/WriteTarget.h"

#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

ArchiveDownload::ArchiveDownload(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
}

ArchiveDownload::~ArchiveDownload()
{
    if (m_reply) {
        // Disconnecting first keeps the finished signal raised by the abort from reaching
        // replyFinished while the object is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    discardFile();
}

bool ArchiveDownload::start(const QString &url)
{
    // Only one download runs at a time; a refused call leaves the running one untouched.
    if (m_reply) {
        m_error = QStringLiteral("a download is already running");
        return false;
    }
    m_error.clear();
    m_writeFailed = false;
    m_written = 0;
    m_url = QUrl(url);
    m_fileName = archiveFileNameOf(url);
    qDebug() << "m_strFileName = " << m_fileName;
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("the download address names no file");
        return false;
    }
    m_directory = updateDownloadDirectory();
    if (!prepareDownloadDirectory(m_directory)) {
        m_error = QStringLiteral("cannot create ") + m_directory;
        return false;
    }
    m_filePath = m_directory + QLatin1Char('/') + m_fileName;
    // An earlier file of the same name is removed before anything can fail, so a refusal below
    // leaves no stale archive behind.
    QFile::remove(m_filePath);
    const QString refusal = WriteTarget::refusal(m_filePath);
    if (!refusal.isEmpty()) {
        m_error = QStringLiteral("cannot write ") + m_filePath + QStringLiteral(": ") + refusal;
        qWarning() << "download not written:" << m_filePath << refusal;
        return false;
    }
    m_file = new QFile(m_filePath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write ") + m_filePath;
        delete m_file;
        m_file = nullptr;
        return false;
    }
    m_reply = UpdateManifest::requestArchive(m_manager, m_url);
    // A null reply means the address was refused; the file just opened, still empty, is discarded.
    if (!m_reply) {
        m_error = QStringLiteral("the download address is not allowed");
        discardFile();
        return false;
    }
    m_downloadClock.start();
    // The length header is checked as soon as it arrives, so an oversized body is aborted before
    // its bytes come in.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid())
            abortWhenTooLarge(length.toLongLong());
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ArchiveDownload::progress);
    connect(m_reply, &QNetworkReply::readyRead, this, &ArchiveDownload::readyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ArchiveDownload::replyFinished);
    return true;
}

void ArchiveDownload::readyRead()
{
    if (!m_reply || !m_file)
        return;
    // The chunk is read out before the checks, so after a failure or an over-cap total it is
    // dropped rather than left in the reply.
    const QByteArray data = m_reply->readAll();
    if (m_writeFailed || abortWhenTooLarge(m_written + data.size()))
        return;
    if (m_file->write(data) != data.size()) {
        m_writeFailed = true;
        m_error = QStringLiteral("cannot write ") + m_filePath;
        m_reply->abort();
        return;
    }
    m_written += data.size();
}

bool ArchiveDownload::abortWhenTooLarge(qint64 bytes)
{
    // Example with a cap of 1000 bytes: 900 written plus a 200-byte chunk gives 1100 and aborts;
    // later calls see m_writeFailed and return false, so only one abort is counted.
    if (bytes <= UpdateManifest::maxArchiveBytes || m_writeFailed || !m_reply)
        return false;
    // Counted like a write failure: the reply's own error would only say
    // "operation canceled".
    m_writeFailed = true;
    m_error = QStringLiteral("the download is larger than %1 bytes").arg(UpdateManifest::maxArchiveBytes);
    m_reply->abort();
    return true;
}

void ArchiveDownload::replyFinished()
{
    // The raw pointer is kept because m_reply is cleared before finished is emitted and the reply
    // is deleted afterwards.
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    // Bytes that arrived together with the finish are written before the outcome is judged.
    readyRead();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = false;
    if (reply->error() != QNetworkReply::NoError || m_writeFailed) {
        if (!m_writeFailed)
            m_error = reply->errorString();
        qDebug() << "Error:" << m_error;
    } else if (status != 200) {
        m_error = QStringLiteral("the server answered %1").arg(status);
        qDebug() << "Error:" << m_error;
    } else if (m_file && m_file->flush()) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
        ok = true;
    } else {
        m_error = QStringLiteral("cannot write ") + m_filePath;
    }
    if (!ok)
        discardFile();
    // Cleared before the emit, so isRunning() is false and start() is accepted by the time
    // finished is handled.
    m_reply = nullptr;
    reply->deleteLater();
    emit finished(status, ok);
}

void ArchiveDownload::discardFile()
{
    if (!m_file)
        return;
    m_file->close();
    m_file->remove();
    delete m_file;
    m_file = nullptr;
}
