#pragma once

// The answer to one manifest request, collected while it arrives.
//
//   QNetworkReply *reply = manager->get(request);
//   new ManifestAnswer(reply, maxBytes, deadlineMs);      // becomes the reply's child
//   ... on finished:
//   QByteArray body;
//   if (ManifestAnswer::dropped(reply)) return;          // nobody wants it any more
//   if (ManifestAnswer::take(reply, &body)) parse(body); else failure path;
//
// Every block that arrives is read out of the reply at once and counted,
// whatever its pace and whether or not the answer announces its length;
// the reply is aborted as soon as the count or the announced length passes
// maxBytes. The request also has an overall deadline: a reply still running
// after deadlineMs is aborted, however steadily it trickles. An aborted
// reply finishes with OperationCanceledError, so the caller takes its
// failure path. A request whose answer is no longer wanted (the console
// that asked let its device go) is ended with drop(): the reply is aborted
// and finishes at once, and dropped() tells its handler to show nothing.
//
// Reading as it arrives is what keeps the transfer going: with a bounded
// read buffer, Qt's network thread hands over more of the body only after
// the application has read what it was given, so a reply that was left
// unread until it finished could stall below the cap until its idle
// time-out.

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QNetworkReply;

class ManifestAnswer : public QObject
{
    Q_OBJECT

public:
    ManifestAnswer(QNetworkReply *reply, qint64 maxBytes, int deadlineMs);

    // For a finished reply that a ManifestAnswer watched: true when it
    // answered with status 200, no error and a body within the cap, which
    // goes to *body.
    static bool take(QNetworkReply *reply, QByteArray *body);

    // Ends a running request that a ManifestAnswer watches: aborts its reply,
    // which finishes before this returns. Then, and for every later look,
    // dropped() is true for it and take() false.
    static void drop(QNetworkReply *reply);
    static bool dropped(QNetworkReply *reply);

private:
    // Reads what the reply holds; aborts it past the cap. False then.
    bool collect();
    void abortWith(const QByteArray &why);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_refused = false;
    bool m_dropped = false;
    QTimer m_deadline;
};
