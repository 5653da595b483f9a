#pragma once

// Whether a file may be written at a path: the one check every writer of the
// program makes before it opens anything.
//
//     const QString why = WriteTarget::refusal(path);
//     if (!why.isEmpty()) { qWarning() << path << why; return false; }
//
// Something that is there but is no regular file, reached directly or
// through a symbolic link (a device node, a named pipe, a directory, a
// socket), is never written: a plain open would write into the device or
// wait on the pipe for a reader, and an atomic write would rename its new
// file over the node itself. A link to a regular file is fine: the file it
// points to is written and the link stays a link.

#include <QString>

class WriteTarget
{
public:
    // Empty when path may be written (nothing there yet, or a regular
    // file), else why not: "not a regular file (a named pipe)".
    static QString refusal(const QString &path);
};
