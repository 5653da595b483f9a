/*
 * Writes files in two ways. write replaces a file through QSaveFile once WriteTarget::refusal has
 * accepted the path. createNew makes a file only where no entry of that name exists, through
 * createNewFile. createNewFile writes the bytes into a randomly named hidden file beside the
 * target, then gives them the target name in one step that fails on any existing entry: renameat2
 * with RENAME_NOREPLACE or a hard link on Unix, and a hard link elsewhere. renameReplacing is a
 * plain std::filesystem::rename.
 */
#include "platform/AtomicFileWriter.h"

#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A temporary file's name beside `path`: hidden and of another extension, so
// that no listing of the folder takes it for a file of the program's.
QString temporaryNameBeside(const QString &path)
{
    const QFileInfo info(path);
    // The name part is cut to 64 characters and the 64-bit random number is written as 16
    // zero-padded hex digits, so "/d/a.json" gives a name like "/d/.a.json.0123456789abcdef.tmp".
    return info.path() + QStringLiteral("/.") + info.fileName().left(64)
           + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// A random name that is already taken is retried with a fresh one, at most this many times.
constexpr int kTemporaryNameAttempts = 8;

#ifdef Q_OS_UNIX

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool createNewFile(const QString &path, const QByteArray &bytes, QString *why)
{
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temporary = QFile::encodeName(temporaryNameBeside(path));
        // 0666: the kernel takes the umask off, as for any new file.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only EEXIST, a name clash, earns another attempt; any other open error stops the loop
        // and is reported from errno below.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *why = QStringLiteral("cannot open for writing: ") + systemError(errno);
        return false;
    }
    // Every failure after the open goes through here: the descriptor is closed if still open and
    // the temporary file is removed, so only the error text remains.
    const auto fail = [&](const QString &what, int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        *why = what + systemError(error);
        return false;
    };
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop advances
    // past what was written and retries on EINTR.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("write failed: "), errno);
        }
        data += written;
        left -= written;
    }
    // On disk before it has the name: a power cut leaves it whole or unnamed.
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("write failed: "), errno);
    const int closed = ::close(fd);
    // The descriptor is marked closed before the result is checked, so fail does not close it a
    // second time.
    fd = -1;
    if (closed != 0)
        return fail(QStringLiteral("write failed: "), errno);

    const QByteArray target = QFile::encodeName(path);
    // RENAME_NOREPLACE makes the rename fail with EEXIST when the target name is taken, instead of
    // replacing it.
    int named = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // These errors mean the call or the flag is not supported here, not that the name is taken, so
    // the hard link below is tried instead.
    if (named != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EPERM)) {
        // A file system that cannot refuse a rename over a name: a new hard
        // link is refused where anything is, too.
        named = ::link(temporary.constData(), target.constData());
        // The link gave the data a second name, so the temporary name is dropped and only the
        // target remains.
        if (named == 0)
            ::unlink(temporary.constData());
    }
    if (named != 0) {
        // errno is saved before unlink, which may change it.
        const int error = errno;
        ::unlink(temporary.constData());
        *why = error == EEXIST ? QStringLiteral("already there") : QStringLiteral("could not name: ") + systemError(error);
        return false;
    }
    return true;
}

#else

bool createNewFile(const QString &path, const QByteArray &bytes, QString *why)
{
    QFile file;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !file.isOpen(); ++attempt) {
        file.setFileName(temporaryNameBeside(path));
        // NewOnly fails when the name exists; any failed open moves on to a fresh name, up to
        // kTemporaryNameAttempts.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!file.isOpen()) {
        *why = QStringLiteral("cannot open for writing: ") + file.errorString();
        return false;
    }
    // A short write or a failed flush marks the whole write as failed.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("write failed: ") + file.errorString();
        file.remove();
        return false;
    }
    // A new hard link is refused where anything is.
    std::error_code ec;
    std::filesystem::create_hard_link(std::filesystem::path(file.fileName().toStdWString()),
                                      std::filesystem::path(path.toStdWString()), ec);
    // The temporary name is removed whether or not the link succeeded; on success the target name
    // still holds the data.
    file.remove();
    if (ec) {
        *why = ec == std::errc::file_exists ? QStringLiteral("already there")
                                             : QStringLiteral("could not name: ") + QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

#endif

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
}

bool AtomicFileWriter::write(const QByteArray &bytes)
{
    // m_error is set to the refusal, which is empty for an accepted path, so a success also clears
    // the last error.
    m_error = WriteTarget::refusal(m_path);
    if (!m_error.isEmpty())
        return false;
    QSaveFile file(m_path);
    QIODevice::OpenMode openMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (m_mode == Mode::Text)
        openMode |= QIODevice::Text;
    if (!file.open(openMode)) {
        m_error = QStringLiteral("cannot open for writing: ") + file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("write failed: ") + file.errorString();
        // The temporary file is discarded, so the old file stays as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        m_error = QStringLiteral("could not replace: ") + file.errorString();
        return false;
    }
    return true;
}

bool AtomicFileWriter::writeFile(const QString &path, const QByteArray &bytes, QString *error, Mode mode)
{
    AtomicFileWriter writer(path, mode);
    const bool ok = writer.write(bytes);
    // error is overwritten even on success, with the empty string.
    if (error)
        *error = writer.errorString();
    return ok;
}

bool AtomicFileWriter::createNew(const QString &path, const QByteArray &bytes, QString *error)
{
    QString why;
    const bool ok = createNewFile(path, bytes, &why);
    // why starts empty and is set only on failure, so error becomes empty after a success.
    if (error)
        *error = why;
    return ok;
}

bool AtomicFileWriter::renameReplacing(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    // Both names go through the local 8-bit file-name encoding that QFile uses.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    // Unlike writeFile and createNew, this leaves error untouched on success.
    if (ec && error)
        *error = QString::fromStdString(ec.message());
    return !ec;
}
