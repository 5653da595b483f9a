#include "dialogs/UpdateArchive.h"

#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace {

quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar *p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

// One entry as the archive's central directory names it, before any
// library had a chance to tidy its name.
struct RawEntry
{
    QByteArray name;
    quint64 size = 0;
    bool symlink = false;
    bool directory = false;
};

// Reads the central directory. False when the file is no zip archive.
bool readCentralDirectory(const QString &path, QVector<RawEntry> *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open the archive");
        return false;
    }
    const qint64 size = file.size();
    // The end record is 22 bytes plus a comment of at most 65535.
    const qint64 tailSize = qMin<qint64>(size, 22 + 65535);
    if (tailSize < 22 || !file.seek(size - tailSize)) {
        *error = QStringLiteral("not a zip archive");
        return false;
    }
    const QByteArray tail = file.read(tailSize);
    int eocd = -1;
    for (int i = tail.size() - 22; i >= 0; --i) {
        if (tail.at(i) == 'P' && tail.at(i + 1) == 'K' && tail.at(i + 2) == 5 && tail.at(i + 3) == 6) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        *error = QStringLiteral("not a zip archive");
        return false;
    }
    const uchar *e = reinterpret_cast<const uchar *>(tail.constData()) + eocd;
    const quint32 count = le16(e + 10);
    const quint32 cdSize = le32(e + 12);
    const quint32 cdOffset = le32(e + 16);
    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        *error = QStringLiteral("zip64 archives are not supported");
        return false;
    }
    if (qint64(cdOffset) + cdSize > size || !file.seek(cdOffset)) {
        *error = QStringLiteral("damaged zip archive");
        return false;
    }
    const QByteArray cd = file.read(cdSize);
    const uchar *p = reinterpret_cast<const uchar *>(cd.constData());
    int pos = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (pos + 46 > cd.size() || le32(p + pos) != 0x02014b50) {
            *error = QStringLiteral("damaged zip archive");
            return false;
        }
        const uchar *h = p + pos;
        const int nameLength = le16(h + 28);
        const int extraLength = le16(h + 30);
        const int commentLength = le16(h + 32);
        if (pos + 46 + nameLength + extraLength + commentLength > cd.size()) {
            *error = QStringLiteral("damaged zip archive");
            return false;
        }
        RawEntry entry;
        entry.name = cd.mid(pos + 46, nameLength);
        entry.size = le32(h + 24);
        const quint32 external = le32(h + 38);
        const int madeBy = h[5];
        // Unix hosts keep the file mode in the high word.
        if (madeBy == 3 && ((external >> 16) & 0170000) == 0120000)
            entry.symlink = true;
        entry.directory = entry.name.endsWith('/') || entry.name.endsWith('\\');
        out->append(entry);
        pos += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

// The entry's path below the destination, or an empty string with *error set.
QString checkedRelativePath(const RawEntry &entry, const QString &destination, QString *error)
{
    const QString name = QString::fromUtf8(entry.name);
    if (entry.symlink) {
        *error = QStringLiteral("entry is a symbolic link: ") + name;
        return QString();
    }
    if (name.isEmpty() || name.contains(QChar(0))) {
        *error = QStringLiteral("entry without a usable name");
        return QString();
    }
    QString unified = name;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.startsWith(QLatin1Char('/'))) {
        *error = QStringLiteral("entry with an absolute path: ") + name;
        return QString();
    }
    if (unified.size() >= 2 && unified.at(1) == QLatin1Char(':')) {
        *error = QStringLiteral("entry with a drive letter: ") + name;
        return QString();
    }
    const QString cleaned = QDir::cleanPath(unified);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")) || cleaned.contains(QLatin1String("/../"))) {
        *error = QStringLiteral("entry climbs out of the destination: ") + name;
        return QString();
    }
    const QString root = QDir::cleanPath(QDir(destination).absolutePath());
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + cleaned);
    if (!target.startsWith(root + QLatin1Char('/'))) {
        *error = QStringLiteral("entry lies outside the destination: ") + name;
        return QString();
    }
    return cleaned;
}

} // namespace

bool unzipArchive(const QString &archivePath, const QString &destination)
{
    QString error;
    const bool ok = unzipArchive(archivePath, destination, UnzipLimits(), &error);
    if (!ok)
        qWarning().noquote() << "unzipArchive:" << archivePath << "refused:" << error;
    return ok;
}

namespace {

// Directories made while unpacking, taken away again when the archive is
// refused: a refusal leaves nothing behind.
class MadeDirectories
{
public:
    // Makes dir with its missing parents; each one made is remembered.
    bool make(const QString &dir)
    {
        QStringList missing;
        QString path = QDir::cleanPath(QDir(dir).absolutePath());
        while (!QFileInfo::exists(path)) {
            missing.prepend(path);
            const QString parent = QFileInfo(path).absolutePath();
            if (parent == path)
                break;
            path = parent;
        }
        for (const QString &m : qAsConst(missing)) {
            if (!QDir().mkdir(m))
                return false;
            m_made << m;
        }
        return true;
    }
    // Removes the directories made, newest first; one that is not empty
    // (something else put a file there) stays.
    void removeAll()
    {
        for (int i = m_made.size() - 1; i >= 0; --i)
            QDir().rmdir(m_made.at(i));
        m_made.clear();
    }

private:
    QStringList m_made;
};

// Inflated bytes are moved in blocks of this size: memory stays flat
// whatever an entry inflates to.
constexpr qint64 kBlockBytes = 64 * 1024;

} // namespace

bool unzipArchive(const QString &archivePath, const QString &destination, const UnzipLimits &limits, QString *error)
{
    QString dummy;
    QString &why = error ? *error : dummy;

    QVector<RawEntry> entries;
    if (!readCentralDirectory(archivePath, &entries, &why))
        return false;
    if (entries.size() > limits.maxEntries) {
        why = QStringLiteral("too many entries");
        return false;
    }

    QStringList files;
    QStringList directories;
    quint64 declaredTotal = 0;
    for (const RawEntry &entry : entries) {
        const QString relative = checkedRelativePath(entry, destination, &why);
        if (relative.isEmpty())
            return false;
        declaredTotal += entry.size;
        if (declaredTotal > quint64(limits.maxTotalBytes)) {
            why = QStringLiteral("archive too large when unpacked");
            return false;
        }
        (entry.directory ? directories : files) << relative;
    }
    if (files.isEmpty()) {
        why = QStringLiteral("archive holds no file");
        return false;
    }

    KZip zip(archivePath);
    if (!zip.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("not a zip archive");
        return false;
    }
    const KArchiveDirectory *top = zip.directory();
    // Every file must be known to the library before anything is written.
    QVector<const KArchiveFile *> archiveFiles;
    for (const QString &relative : files) {
        const KArchiveFile *file = top ? top->file(relative) : nullptr;
        if (!file || qint64(file->size()) > limits.maxTotalBytes) {
            why = QStringLiteral("entry cannot be read: ") + relative;
            return false;
        }
        archiveFiles << file;
    }

    MadeDirectories made;
    QStringList written;
    auto refuse = [&](const QString &reason) {
        why = reason;
        for (const QString &done : qAsConst(written))
            QFile::remove(done);
        made.removeAll();
        return false;
    };

    if (!made.make(destination))
        return refuse(QStringLiteral("cannot create the destination"));
    const QString root = QDir::cleanPath(QDir(destination).absolutePath());
    for (const QString &relative : directories) {
        if (!made.make(root + QLatin1Char('/') + relative))
            return refuse(QStringLiteral("cannot create ") + relative);
    }

    // The cap counts what is actually written, not what the archive says:
    // an entry may inflate to far more than its declared size.
    qint64 writtenTotal = 0;
    QByteArray block(int(kBlockBytes), Qt::Uninitialized);
    for (int i = 0; i < files.size(); ++i) {
        const QString &relative = files.at(i);
        const KArchiveFile *entry = archiveFiles.at(i);
        const qint64 declared = entry->size();
        const QString target = root + QLatin1Char('/') + relative;
        if (!made.make(QFileInfo(target).absolutePath()))
            return refuse(QStringLiteral("cannot create the directory of ") + relative);
        std::unique_ptr<QIODevice> in(entry->createDevice());
        if (!in || (!in->isOpen() && !in->open(QIODevice::ReadOnly)))
            return refuse(QStringLiteral("entry cannot be read: ") + relative);
        // Until commit() the bytes go to a temporary file, which is removed
        // when the entry is refused: no partial file stays.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return refuse(QStringLiteral("cannot write ") + relative);
        qint64 entryBytes = 0;
        for (;;) {
            const qint64 n = in->read(block.data(), kBlockBytes);
            if (n < 0)
                return refuse(QStringLiteral("entry cannot be inflated: ") + relative);
            if (n == 0)
                break;
            entryBytes += n;
            writtenTotal += n;
            if (entryBytes > declared)
                return refuse(QStringLiteral("entry inflates past its declared size: ") + relative);
            if (writtenTotal > limits.maxTotalBytes)
                return refuse(QStringLiteral("archive too large when unpacked"));
            if (out.write(block.constData(), n) != n)
                return refuse(QStringLiteral("cannot write ") + relative);
        }
        if (entryBytes != declared)
            return refuse(QStringLiteral("entry is shorter than its declared size: ") + relative);
        if (!out.commit())
            return refuse(QStringLiteral("cannot write ") + relative);
        written << target;
    }
    return true;
}

namespace {

QString scaledText(double x, const char *const units[4])
{
    if (!(x > 0))
        x = 0;
    int unit = 0;
    double divisor = 1;
    if (x >= 1073741824.0) {
        unit = 3;
        divisor = 1073741824.0;
    } else if (x >= 1048576.0) {
        unit = 2;
        divisor = 1048576.0;
    } else if (x >= 1024.0) {
        unit = 1;
        divisor = 1024.0;
    }
    return QStringLiteral("%1 %2").arg(x / divisor, 0, 'f', 2).arg(QLatin1String(units[unit]));
}

} // namespace

QString sizeText(qint64 bytes)
{
    static const char *const units[4] = {"Bytes", "KB", "MB", "GB"};
    return scaledText(double(bytes), units);
}

QString speedText(double bytesPerSecond)
{
    static const char *const units[4] = {"Bytes/s", "KB/s", "MB/s", "GB/s"};
    return scaledText(bytesPerSecond, units);
}

QString archiveFileNameOf(const QString &url)
{
    const QUrl parsed(url);
    const QString name = parsed.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    static const QRegularExpression bad(QStringLiteral("[/\\\\:\\x00-\\x1f]"));
    if (name.contains(bad))
        return QString();
    return name;
}

QString updateDownloadDirectory()
{
    return QDir::currentPath() + QStringLiteral("/UpdateProgram");
}

bool prepareDownloadDirectory(const QString &directory)
{
    QDir dir(directory);
    if (dir.exists()) {
        qDebug() << "已经创建  ";
        const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &info : entries) {
            qDebug() << "递归删除 " << info.fileName();
            QFile::remove(info.absoluteFilePath());
        }
        return true;
    }
    qDebug() << " 未创建 ";
    return QDir().mkpath(directory);
}

QStringList readableFilesMatching(const QString &directory, const QString &pattern)
{
    return QDir(directory).entryList({pattern}, QDir::Files | QDir::Readable, QDir::Name);
}
