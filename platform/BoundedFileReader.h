#pragma once

// Reads a small document file whole, with a bound on what is read:
//
//     QByteArray bytes;
//     QString why;
//     switch (BoundedFileReader::read(path, 1024 * 1024, &bytes, &why)) { ... }
//
// Never more than maxBytes + 1 bytes are read, whatever size the file has
// or grows to while it is read: a file larger than maxBytes is refused as
// TooLarge, by its size before anything is read, or by that one byte past
// the bound. The bytes come as stored (no line-end translation).
//
// Only a regular file is read. The name is looked at first and anything
// else (a named pipe, a device, a directory, a socket; also through a
// symbolic link) is refused unopened as NotRegular: opening a pipe waits
// for a writer, and opening a device can have effects of its own (a tape
// rewinds, a serial line hangs up). The opened object is checked again on
// its descriptor, so a pipe or a device put in place after the look at the
// name is refused too. Nothing blocks.

#include <QByteArray>
#include <QString>

class BoundedFileReader
{
public:
    enum class Result { Read, Missing, NotRegular, Failed, TooLarge };

    // The file's bytes into *out when Read; otherwise *out is untouched and
    // *why says what went wrong.
    static Result read(const QString &path, qint64 maxBytes, QByteArray *out, QString *why);
};
