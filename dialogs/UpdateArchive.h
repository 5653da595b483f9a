#pragma once

// Unpacking of downloaded update archives and the texts of the download
// progress line.

#include <QString>
#include <QStringList>
#include <cstdint>

// Bounds an archive must keep to be unpacked at all. A real program or
// firmware package unpacks to well below 1 GiB.
struct UnzipLimits
{
    int maxEntries = 4096;
    qint64 maxTotalBytes = qint64(1024) * 1024 * 1024;   // bytes written, all entries
};

// Unpacks the zip archive at archivePath into destination (created with its
// parents when missing). Entries are inflated in blocks straight to disk, so
// memory stays flat whatever they inflate to. The archive is refused when
// destination itself is a symbolic link, when it is no zip, holds no file,
// declares more than the limits, or has an entry that is a symbolic link,
// has a control character in its name (a control of C0, DEL or C1, a format
// character such as a bidirectional override, a line or paragraph
// separator), is an absolute path,
// carries a drive letter, climbs out with "..", would land outside
// destination, would replace a directory by a file or a file by a
// directory, or would pass through a symbolic link in destination (nothing
// is written then); and while unpacking, when an entry inflates past its
// declared size or ends short of it, when the bytes written pass
// maxTotalBytes, or when a write or a move fails. Entry names in the error
// are quoted and escaped as the log writes strings.
//
// The entries are unpacked into a fresh directory beside destination and
// moved into place only once every one of them was written; a move that
// fails half-way is undone (a replaced file that cannot be put back stays
// in a directory beside destination, which the log names). A refusal
// therefore leaves nothing behind: whatever destination held before stays
// as it was, and the directories made for it are removed again. Existing
// files the archive names are replaced; others stay.
// Returns true only when every file is in place.
bool unzipArchive(const QString &archivePath, const QString &destination);
bool unzipArchive(const QString &archivePath, const QString &destination, const UnzipLimits &limits,
                  QString *error = nullptr);

// "1023.00 Bytes", "1.50 KB", "1.00 MB", "2.00 GB"; 0 and below give "0.00 Bytes".
QString sizeText(qint64 bytes);
// The same with "/s" units: "0.00 Bytes/s", "1.00 KB/s".
QString speedText(double bytesPerSecond);

// The file name for a download from url: its last path segment, fully
// decoded. Empty when that is no usable plain file name (empty, ".", "..",
// or holding a path separator, a drive colon or a control character as
// unzipArchive counts them).
QString archiveFileNameOf(const QString &url);

// The download directory, "<current directory>/UpdateProgram".
QString updateDownloadDirectory();
// Creates the download directory, or deletes the plain files directly inside
// it (subdirectories stay). A symbolic link in the directory's place is
// removed first (the link, nothing it leads to). Returns false when the
// directory cannot be created.
bool prepareDownloadDirectory(const QString &directory);
// The readable files of directory matching pattern ("*.bin"), sorted by name.
QStringList readableFilesMatching(const QString &directory, const QString &pattern);
