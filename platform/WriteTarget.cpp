/*
 * Tells whether a write to a path would reach something other than a regular file, returning an
 * empty string when it would not and otherwise a reason naming what is there.
 */
#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

QString WriteTarget::refusal(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // stat follows links: what counts is what a write would reach.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    const char *what = "something else";
    if (S_ISDIR(st.st_mode))
        what = "a directory";
    else if (S_ISFIFO(st.st_mode))
        what = "a named pipe";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        what = "a device";
    else if (S_ISSOCK(st.st_mode))
        what = "a socket";
    return QStringLiteral("not a regular file (%1)").arg(QLatin1String(what));
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? QStringLiteral("not a regular file (a directory)")
                        : QStringLiteral("not a regular file");
#endif
}
