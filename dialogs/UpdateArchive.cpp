#include "dialogs/UpdateArchive.h"

#include "platform/AtomicFileWriter.h"

#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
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

// Controls (C0, DEL and C1), format characters such as the bidirectional
// overrides, and line and paragraph separators: no name the program writes
// to disk holds one. Whole code points, so that a format character beyond
// the first plane counts too.
bool hasControlCharacter(const QString &name)
{
    const QVector<uint> codePoints = name.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    });
}

// A name as the log writes strings: in quotes, with control characters,
// quotes and backslashes escaped.
QString quotedName(const QString &name)
{
    QString out;
    QDebug(&out).nospace() << name;
    // The debug stream leaves the line and the paragraph separator (the only
    // characters of their kinds) as they are.
    out.replace(QChar(QChar::LineSeparator), QLatin1String("\\u2028"));
    out.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\\u2029"));
    return out;
}

// The entry's path below the destination, or an empty string with *error set.
QString checkedRelativePath(const RawEntry &entry, const QString &destination, QString *error)
{
    const QString name = QString::fromUtf8(entry.name);
    if (entry.symlink) {
        *error = QStringLiteral("entry is a symbolic link: ") + quotedName(name);
        return QString();
    }
    if (name.isEmpty()) {
        *error = QStringLiteral("entry without a usable name");
        return QString();
    }
    if (hasControlCharacter(name)) {
        *error = QStringLiteral("entry with a control character in its name: ") + quotedName(name);
        return QString();
    }
    QString unified = name;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.startsWith(QLatin1Char('/'))) {
        *error = QStringLiteral("entry with an absolute path: ") + quotedName(name);
        return QString();
    }
    if (unified.size() >= 2 && unified.at(1) == QLatin1Char(':')) {
        *error = QStringLiteral("entry with a drive letter: ") + quotedName(name);
        return QString();
    }
    const QString cleaned = QDir::cleanPath(unified);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")) || cleaned.contains(QLatin1String("/../"))) {
        *error = QStringLiteral("entry climbs out of the destination: ") + quotedName(name);
        return QString();
    }
    const QString root = QDir::cleanPath(QDir(destination).absolutePath());
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + cleaned);
    if (!target.startsWith(root + QLatin1Char('/'))) {
        *error = QStringLiteral("entry lies outside the destination: ") + quotedName(name);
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

// Directories made for the destination itself, taken away again when the
// archive is refused.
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

// Renames within one file system; an existing file at `to` is replaced in
// one step.
bool renameReplacing(const QString &from, const QString &to)
{
    QString why;
    if (AtomicFileWriter::renameReplacing(from, to, &why))
        return true;
    qWarning().noquote() << "unzipArchive: cannot move" << from << "to" << to << ":" << why;
    return false;
}

bool existsOrIsLink(const QFileInfo &info) { return info.exists() || info.isSymLink(); }

// Why relative (a file, or a directory when isDirectory) cannot be put
// below root without replacing something of another kind; empty when it
// can. Directories on the way must be real directories: one that is a
// symbolic link could lead out of root.
QString landingProblem(const QString &root, const QString &relative, bool isDirectory)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString path = root;
    for (int i = 0; i < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo info(path);
        if (!existsOrIsLink(info))
            return QString();   // nothing below a missing directory exists either
        const bool last = i == parts.size() - 1;
        if (last && !isDirectory) {
            if (info.isDir())
                return QStringLiteral("a file would replace the directory ") + relative;
            return QString();
        }
        if (info.isSymLink())
            return QStringLiteral("the destination holds a symbolic link at ") + QStringList(parts.mid(0, i + 1)).join('/');
        if (!info.isDir())
            return QStringLiteral("a directory would replace the file ") + QStringList(parts.mid(0, i + 1)).join('/');
    }
    return QString();
}

// Writes every file of the archive below `staging`. Empty on success, else
// why not. The cap counts what is actually written, not what the archive
// says: an entry may inflate to far more than its declared size.
QString inflateAll(const QStringList &files, const QVector<const KArchiveFile *> &archiveFiles,
                   const QStringList &directories, const QString &staging, const UnzipLimits &limits)
{
    for (const QString &relative : directories) {
        if (!QDir().mkpath(staging + QLatin1Char('/') + relative))
            return QStringLiteral("cannot create ") + relative;
    }
    qint64 writtenTotal = 0;
    QByteArray block(int(kBlockBytes), Qt::Uninitialized);
    for (int i = 0; i < files.size(); ++i) {
        const QString &relative = files.at(i);
        const KArchiveFile *entry = archiveFiles.at(i);
        const qint64 declared = entry->size();
        const QString target = staging + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("cannot create the directory of ") + relative;
        std::unique_ptr<QIODevice> in(entry->createDevice());
        if (!in || (!in->isOpen() && !in->open(QIODevice::ReadOnly)))
            return QStringLiteral("entry cannot be read: ") + relative;
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + relative;
        qint64 entryBytes = 0;
        for (;;) {
            const qint64 n = in->read(block.data(), kBlockBytes);
            if (n < 0)
                return QStringLiteral("entry cannot be inflated: ") + relative;
            if (n == 0)
                break;
            entryBytes += n;
            writtenTotal += n;
            if (entryBytes > declared)
                return QStringLiteral("entry inflates past its declared size: ") + relative;
            if (writtenTotal > limits.maxTotalBytes)
                return QStringLiteral("archive too large when unpacked");
            if (out.write(block.constData(), n) != n)
                return QStringLiteral("cannot write ") + relative;
        }
        if (entryBytes != declared)
            return QStringLiteral("entry is shorter than its declared size: ") + relative;
        if (!out.flush())
            return QStringLiteral("cannot write ") + relative;
        out.close();
        if (out.error() != QFileDevice::NoError)
            return QStringLiteral("cannot write ") + relative;
    }
    return QString();
}

// Moves the unpacked tree into the destination, remembering each step so
// that a move failing half-way can be undone: every replaced file waits in
// `replaced` until the whole tree is in place.
class Placement
{
public:
    Placement(const QString &root, const QString &staging, const QString &replaced)
        : m_root(root), m_staging(staging), m_replaced(replaced)
    {
    }

    // Makes the directory below root unless it is there.
    bool placeDirectory(const QString &relative)
    {
        const QString target = m_root + QLatin1Char('/') + relative;
        if (QFileInfo(target).isDir())
            return true;
        if (!QDir().mkdir(target))
            return false;
        m_steps.append({target, QString(), true});
        return true;
    }

    bool placeFile(const QString &relative)
    {
        const QString target = m_root + QLatin1Char('/') + relative;
        QString kept;
        if (existsOrIsLink(QFileInfo(target))) {
            kept = m_replaced + QLatin1Char('/') + QString::number(m_steps.size());
            if (!renameReplacing(target, kept))
                return false;
        }
        m_steps.append({target, kept, false});
        return renameReplacing(m_staging + QLatin1Char('/') + relative, target);
    }

    // Undoes every step, newest first. False when a replaced file could not
    // be put back: it is then still in the `replaced` directory.
    bool undo()
    {
        bool complete = true;
        for (int i = m_steps.size() - 1; i >= 0; --i) {
            const Step &step = m_steps.at(i);
            if (step.directory) {
                QDir().rmdir(step.target);
            } else if (step.kept.isEmpty()) {
                QFile::remove(step.target);
            } else if (QFileInfo::exists(step.kept) || QFileInfo(step.kept).isSymLink()) {
                if (!renameReplacing(step.kept, step.target)) {
                    qWarning().noquote() << "unzipArchive: the replaced file" << step.target << "is kept as"
                                         << step.kept;
                    complete = false;
                }
            }
        }
        m_steps.clear();
        return complete;
    }

private:
    struct Step
    {
        QString target;
        QString kept;   // where the file it replaced waits; empty: it replaced nothing
        bool directory;
    };
    QString m_root;
    QString m_staging;
    QString m_replaced;
    QVector<Step> m_steps;
};

// Every directory the archive needs below the destination, parents first:
// its directory entries and the directories of its files.
QStringList directoriesNeeded(const QStringList &files, const QStringList &directories)
{
    QStringList out;
    auto addWithParents = [&out](const QString &dir) {
        const QStringList parts = dir.split(QLatin1Char('/'));
        for (int i = 1; i <= parts.size(); ++i)
            out << QStringList(parts.mid(0, i)).join(QLatin1Char('/'));
    };
    for (const QString &d : directories)
        addWithParents(d);
    for (const QString &f : files) {
        const int slash = f.lastIndexOf(QLatin1Char('/'));
        if (slash > 0)
            addWithParents(f.left(slash));
    }
    out.removeDuplicates();
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) < b.count(QLatin1Char('/'));
    });
    return out;
}

// Unpacks into a fresh directory beside root and moves the result into
// root only when every entry was written. Empty on success, else why not;
// root is then as it was. Both working directories are gone on return
// (but for a replaced file that could not be put back, see Placement).
QString unpackAndPlace(const QString &root, const QStringList &files, const QVector<const KArchiveFile *> &archiveFiles,
                       const QStringList &directories, const UnzipLimits &limits)
{
    // Beside root, so that each move into place is a rename on one file system.
    const QFileInfo rootInfo(root);
    const QString base = rootInfo.absolutePath() + QStringLiteral("/.") + rootInfo.fileName();
    QTemporaryDir staging(base + QStringLiteral("-unpacking-XXXXXX"));
    QTemporaryDir replaced(base + QStringLiteral("-replaced-XXXXXX"));
    if (!staging.isValid() || !replaced.isValid())
        return QStringLiteral("cannot create a working directory beside the destination");

    const QString problem = inflateAll(files, archiveFiles, directories, staging.path(), limits);
    if (!problem.isEmpty())
        return problem;

    Placement placement(root, staging.path(), replaced.path());
    QString failure;
    for (const QString &dir : directoriesNeeded(files, directories)) {
        if (!placement.placeDirectory(dir)) {
            failure = QStringLiteral("cannot create ") + dir;
            break;
        }
    }
    for (int i = 0; failure.isEmpty() && i < files.size(); ++i) {
        if (!placement.placeFile(files.at(i)))
            failure = QStringLiteral("cannot move into place: ") + files.at(i);
    }
    if (!failure.isEmpty() && !placement.undo())
        replaced.setAutoRemove(false);
    return failure;
}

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
    files.removeDuplicates();
    directories.removeDuplicates();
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

    // A link in the destination's place would send every file to wherever
    // it points.
    if (QFileInfo(destination).isSymLink()) {
        why = QStringLiteral("the destination is a symbolic link");
        return false;
    }
    MadeDirectories made;
    auto refuse = [&](const QString &reason) {
        why = reason;
        made.removeAll();
        return false;
    };
    if (!made.make(destination))
        return refuse(QStringLiteral("cannot create the destination"));
    // The working directories go beside the directory itself, not beside a
    // link to it, so that they share its file system.
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return refuse(QStringLiteral("the destination is no directory"));
    // What the destination already holds must take the archive's tree
    // without a file replacing a directory or the other way round.
    for (const QString &relative : directories) {
        const QString problem = landingProblem(root, relative, true);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    for (const QString &relative : files) {
        const QString problem = landingProblem(root, relative, false);
        if (!problem.isEmpty())
            return refuse(problem);
    }

    const QString problem = unpackAndPlace(root, files, archiveFiles, directories, limits);
    if (!problem.isEmpty())
        return refuse(problem);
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
    static const QRegularExpression separators(QStringLiteral("[/\\\\:]"));
    if (name.contains(separators) || hasControlCharacter(name))
        return QString();
    return name;
}

QString updateDownloadDirectory()
{
    return QDir::currentPath() + QStringLiteral("/UpdateProgram");
}

bool prepareDownloadDirectory(const QString &directory)
{
    // The folder is the program's own. A symbolic link in its place leads to
    // somebody else's files: the link goes, never a file behind it, and a
    // folder of our own takes its place.
    if (QFileInfo(directory).isSymLink()) {
        qWarning() << "the download folder" << directory << "is a symbolic link; removing the link itself";
        if (!QFile::remove(directory)) {
            qWarning() << "the symbolic link" << directory << "cannot be removed";
            return false;
        }
    }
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
