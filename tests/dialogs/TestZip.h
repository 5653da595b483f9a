#pragma once

// Builds small zip archives byte by byte (stored entries), so that tests can
// make archives no well-behaved zip tool would: names with "..", absolute
// names, drive letters, symbolic links.

#include <QByteArray>
#include <QString>
#include <QVector>

struct TestZipEntry
{
    QByteArray name;
    QByteArray data;
    bool symlink = false;   // data is the link target
};

QByteArray buildTestZip(const QVector<TestZipEntry> &entries);
bool writeTestFile(const QString &path, const QByteArray &bytes);
