#pragma once

// Unpacking of downloaded update archives and the texts of the download
// progress line.

#include <QString>
#include <QStringList>
#include <cstdint>

// Bounds an archive must keep to be unpacked at all.
struct UnzipLimits
{
    int maxEntries = 4096;
    qint64 maxTotalBytes = qint64(2) * 1024 * 1024 * 1024;   // uncompressed
};

// Unpacks the zip archive at archivePath into destination (created with its
// parents when missing). The archive is refused as a whole, with nothing
// written, when it is no zip, holds no file, exceeds the limits, or has an
// entry that is a symbolic link, an absolute path, carries a drive letter,
// climbs out with "..", or would land outside destination. When a write
// fails half-way, what was written is removed again. Returns true only when
// every file was written.
bool unzipArchive(const QString &archivePath, const QString &destination);
bool unzipArchive(const QString &archivePath, const QString &destination, const UnzipLimits &limits,
                  QString *error = nullptr);

// "1023.00 Bytes", "1.50 KB", "1.00 MB", "2.00 GB"; 0 and below give "0.00 Bytes".
QString sizeText(qint64 bytes);
// The same with "/s" units: "0.00 Bytes/s", "1.00 KB/s".
QString speedText(double bytesPerSecond);

// The file name for a download from url: its last path segment, fully
// decoded. Empty when that is no usable plain file name (empty, ".", "..",
// or holding a path separator, a drive colon or a control character).
QString archiveFileNameOf(const QString &url);

// The download directory, "<current directory>/UpdateProgram".
QString updateDownloadDirectory();
// Creates the download directory, or deletes the plain files directly inside
// it (subdirectories stay). Returns false when it cannot be created.
bool prepareDownloadDirectory(const QString &directory);
// The readable files of directory matching pattern ("*.bin"), sorted by name.
QStringList readableFilesMatching(const QString &directory, const QString &pattern);
