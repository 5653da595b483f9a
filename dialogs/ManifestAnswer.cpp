/*
 * Caps the body of a reply carrying an update manifest, in size and in time, through a helper
 * object attached as a child of the reply. The helper reads data as it arrives and aborts the
 * reply once the announced length or the collected body passes the cap, or the deadline fires,
 * then marks itself refused. Callers use the static take on a finished reply to get the body only
 * for an unrefused 200 answer, and drop to abandon a reply.
 */
#include "dialogs/ManifestAnswer.h"

#include <QDebug>
#include <QNetworkReply>

namespace {

// The network thread never holds more than this for the reply that has not
// been read yet, so memory stays near maxBytes whatever the server sends.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

// Parenting to the reply lets take, drop and dropped find this object by findChild, and deletes it
// together with the reply.
ManifestAnswer::ManifestAnswer(QNetworkReply *reply, qint64 maxBytes, int deadlineMs)
    : QObject(reply), m_reply(reply), m_maxBytes(maxBytes)
{
    reply->setReadBufferSize(kReadBufferBytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            abortWith("announces more than the cap of " + QByteArray::number(m_maxBytes) + " bytes");
    });
    connect(reply, &QNetworkReply::readyRead, this, &ManifestAnswer::collect);
    // Stopping the deadline when the reply finishes keeps a completed reply from being aborted
    // afterwards.
    connect(reply, &QNetworkReply::finished, &m_deadline, &QTimer::stop);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { abortWith("did not end within " + QByteArray::number(m_deadline.interval()) + " ms"); });
    m_deadline.start(deadlineMs);
}

bool ManifestAnswer::collect()
{
    if (m_refused)
        return false;
    const qint64 room = m_maxBytes - m_body.size();
    // One byte past the room is enough to know the answer is too large.
    m_body += m_reply->read(room + 1);
    if (m_body.size() > m_maxBytes) {
        abortWith("is larger than the cap of " + QByteArray::number(m_maxBytes) + " bytes");
        return false;
    }
    return true;
}

void ManifestAnswer::abortWith(const QByteArray &why)
{
    m_refused = true;
    m_body.clear();
    m_deadline.stop();
    qWarning().noquote() << "manifest answer" << why << "- aborted:" << m_reply->url().toString();
    m_reply->abort();
}

bool ManifestAnswer::take(QNetworkReply *reply, QByteArray *body)
{
    auto *answer = reply->findChild<ManifestAnswer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!answer || answer->m_refused || reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return false;
    // What came with the end of the reply.
    if (!answer->collect())
        return false;
    *body = answer->m_body;
    return true;
}

void ManifestAnswer::drop(QNetworkReply *reply)
{
    auto *answer = reply->findChild<ManifestAnswer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!answer || answer->m_dropped)
        return;
    answer->m_dropped = true;
    // A running reply is aborted; a finished one only loses its body, so a later take returns
    // false.
    if (reply->isRunning()) {
        answer->abortWith("is no longer wanted");
    } else {
        answer->m_refused = true;
        answer->m_body.clear();
    }
}

bool ManifestAnswer::dropped(QNetworkReply *reply)
{
    auto *answer = reply->findChild<ManifestAnswer *>(QString(), Qt::FindDirectChildrenOnly);
    return answer && answer->m_dropped;
}
