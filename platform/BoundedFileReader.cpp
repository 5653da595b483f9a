/*
 * Reads a whole file into memory only when it is a regular file no larger than a byte limit.
 * openRegularForReading sorts the path into missing, not regular, failed or opened. read then
 * checks the size both before and after reading, so a file that grows in between is still refused.
 */
#include "platform/BoundedFileReader.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Result = BoundedFileReader::Result;

Result openRegularForReading(QFile *file, QString *why)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(file->fileName());
    struct stat named;
    // ENOENT is reported as Missing, apart from other stat failures.
    if (::stat(native.constData(), &named) != 0) {
        const int error = errno;
        *why = QString::fromLocal8Bit(::strerror(error));
        return error == ENOENT ? Result::Missing : Result::Failed;
    }
    if (!S_ISREG(named.st_mode)) {
        *why = QStringLiteral("not a regular file");
        return Result::NotRegular;
    }
    // O_NONBLOCK keeps open from waiting if the name now leads to a FIFO put there after stat.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = QString::fromLocal8Bit(::strerror(errno));
        return Result::Failed;
    }
    struct stat st;
    // This checks what was actually opened, since the name may have changed after stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = QStringLiteral("not a regular file");
        return Result::NotRegular;
    }
    // Regular files ignore O_NONBLOCK; it is cleared all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success QFile takes the descriptor and closes it itself; otherwise it is closed here.
    if (file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Result::Read;
    ::close(fd);
    *why = file->errorString();
    return Result::Failed;
#else
    const QFileInfo info(file->fileName());
    // A link that leads nowhere does not exist but is a symlink, so it falls through to NotRegular
    // instead of Missing.
    if (!info.exists() && !info.isSymLink()) {
        *why = QStringLiteral("no such file");
        return Result::Missing;
    }
    if (!info.isFile()) {
        *why = QStringLiteral("not a regular file");
        return Result::NotRegular;
    }
    if (file->open(QIODevice::ReadOnly))
        return Result::Read;
    *why = file->errorString();
    return Result::Failed;
#endif
}

} // namespace

BoundedFileReader::Result BoundedFileReader::read(const QString &path, qint64 maxBytes, QByteArray *out,
                                                  QString *why)
{
    QFile file(path);
    const Result opened = openRegularForReading(&file, why);
    if (opened != Result::Read)
        return opened;
    // A file is refused by its reported size before any byte is read.
    if (file.size() > maxBytes) {
        *why = QStringLiteral("%1 bytes, more than %2").arg(file.size()).arg(maxBytes);
        return Result::TooLarge;
    }
    // Asking for one byte past the limit shows growth after the size check: with maxBytes 100 and
    // a file now 150 bytes long, 101 bytes come back and the result is TooLarge.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return Result::Failed;
    }
    if (bytes.size() > maxBytes) {
        *why = QStringLiteral("grew past %1 bytes while read").arg(maxBytes);
        return Result::TooLarge;
    }
    *out = bytes;
    // out is written only here, on success.
    return Result::Read;
}
