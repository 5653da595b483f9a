#include "platform/AtomicFileWriter.h"

#include "platform/WriteTarget.h"

#include <QFile>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

AtomicFileWriter::AtomicFileWriter(const QString &path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
}

bool AtomicFileWriter::write(const QByteArray &bytes)
{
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
    if (error)
        *error = writer.errorString();
    return ok;
}

bool AtomicFileWriter::renameReplacing(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec && error)
        *error = QString::fromStdString(ec.message());
    return !ec;
}
