#pragma once

// Builds small zip archives byte by byte, so that tests can make archives no
// well-behaved zip tool would: names with "..", absolute names, drive
// letters, symbolic links, entries that declare another size than they
// inflate to.

#include <QByteArray>
#include <QString>
#include <QVector>

struct TestZipEntry
{
    QByteArray name;
    QByteArray data;
    bool symlink = false;   // data is the link target
    bool deflate = false;   // deflated instead of stored
    qint64 declaredSize = -1;   // the uncompressed size in the headers; -1: the true size
};

QByteArray buildTestZip(const QVector<TestZipEntry> &entries);
bool writeTestFile(const QString &path, const QByteArray &bytes);
