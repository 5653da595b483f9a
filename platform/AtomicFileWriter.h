#pragma once

// Writes a whole file so that readers see either the old content or the new
// one, never a part: the bytes go to a temporary file beside the target
// (QSaveFile), which then replaces it.
//
//     AtomicFileWriter writer(path);
//     if (!writer.write(bytes))
//         qWarning() << writer.errorString();
//
// The write is unbuffered, so that a short write (a full disk, a file size
// limit) shows in the count and fails instead of committing a truncated
// file; on any failure the old file stays as it was. A path that leads to
// something other than a regular file (platform/WriteTarget.h) is refused
// before anything is opened.

#include <QByteArray>
#include <QString>

class AtomicFileWriter
{
public:
    enum class Mode { Binary, Text };

    explicit AtomicFileWriter(const QString &path, Mode mode = Mode::Binary);

    // One attempt; true when the file now holds exactly `bytes`.
    bool write(const QByteArray &bytes);

    // What failed last: "not a regular file (...)", "cannot open for
    // writing: ...", "write failed: ..." or "could not replace: ..." (empty
    // after a success).
    QString errorString() const { return m_error; }

    // Shorthand: one attempt, the failure (if any) into `error`.
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                          Mode mode = Mode::Binary);

    // Makes a new file at `path` holding `bytes`, only where nothing is:
    // the bytes go to a temporary file of another name in the same folder,
    // are flushed to disk, and the whole file then takes the name in one
    // step that fails when anything is there (a file, a folder, a link, one
    // that leads nowhere included; none is written through). So the name
    // never holds an empty or partial file, even after a kill or a power cut.
    // On any failure only the temporary file is removed. The new file has
    // the usual mode of a new file (0666 less the umask). What failed goes
    // into `error`: "already there", "cannot open for writing: ...", "write
    // failed: ..." or "could not name: ...".
    static bool createNew(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    // Moves `from` to `to` within one file system; something already at `to`
    // is replaced in one step. What failed goes into `error`.
    static bool renameReplacing(const QString &from, const QString &to, QString *error = nullptr);

private:
    QString m_path;
    Mode m_mode;
    QString m_error;
};
