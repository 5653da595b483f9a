#pragma once

// Catches warnings that mean a form and its class disagree (an on_<object>_
// <signal> slot without its object) so a test can fail on them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class WarningGuard
{
public:
    static void install()
    {
        previous() = qInstallMessageHandler(&WarningGuard::handler);
    }
    static QStringList take()
    {
        QStringList out = caught();
        caught().clear();
        return out;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QStringList &caught()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String("No matching signal")))
            caught().append(message);
        // Drop the strips' debug notes; keep everything else visible.
        if (type == QtDebugMsg)
            return;
        if (previous())
            previous()(type, context, message);
    }
};
