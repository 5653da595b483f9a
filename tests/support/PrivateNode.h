#pragma once

// Special files for tests that check what the program does with something
// other than a regular file: each is made in the test's own temporary
// folder, never taken from /dev, so that a program that wrongly writes
// through it replaces only the test's copy.
//
//     QVERIFY(makePrivateNode(PrivateNode::ZeroDevice, dir.filePath("zero")));
//     ... act ...
//     QVERIFY(isPrivateNode(PrivateNode::ZeroDevice, dir.filePath("zero")));

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

enum class PrivateNode { Pipe, NullDevice, ZeroDevice };

namespace PrivateNodeDetail {
inline dev_t deviceNumber(PrivateNode kind)
{
    // The numbers of the null and zero devices on Linux.
    return kind == PrivateNode::NullDevice ? makedev(1, 3) : makedev(1, 5);
}
} // namespace PrivateNodeDetail

// Makes the node at path; false when it cannot be made (a device node needs
// the right to make one).
inline bool makePrivateNode(PrivateNode kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == PrivateNode::Pipe)
        return ::mkfifo(native.constData(), 0644) == 0;
    return ::mknod(native.constData(), S_IFCHR | 0666, PrivateNodeDetail::deviceNumber(kind)) == 0;
}

// Whether path (not followed when it is a link) is still the node made
// there: a pipe, or a character device with the same numbers.
inline bool isPrivateNode(PrivateNode kind, const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (kind == PrivateNode::Pipe)
        return S_ISFIFO(st.st_mode);
    return S_ISCHR(st.st_mode) && st.st_rdev == PrivateNodeDetail::deviceNumber(kind);
}
