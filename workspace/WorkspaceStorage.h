#pragma once

#include "workspace/WorkspaceModelInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The files of one model's workspaces: its directory below the workspace
// root, the workspace files (prefix + name + ".VXwork"), "Default.config",
// the listing, date names and the move of old Dalvo files; and the exit
// writes of a model whose selector was never built.
//
// Every write is atomic (platform/AtomicFileWriter.h); every retry loop is bounded, so a
// missing root or a file without access rights never blocks the GUI thread.
class WorkspaceStorage
{
public:
    explicit WorkspaceStorage(const WorkspaceModelInfo &info);

    static constexpr int MaxAttempts = 3;

    // The texts of the three special rows, both languages.
    static bool isSpecialText(const QString &text);

    QString directoryPath() const;
    QString defaultsPath() const;
    // The file of a workspace name: the real file name when the listing
    // found one for it, else prefix + name + ".VXwork".
    QString filePath(const QString &name) const;
    bool fileExists(const QString &name) const;

    // Whether a file name (without path) is that of a workspace file:
    // "*.VXwork", without regard to case.
    static bool isWorkspaceFileName(const QString &fileName);
    // "Default.config": the defaults document in every model directory,
    // written anew whenever a selector starts; no workspace.
    static QString defaultsFileName();

    // Names (without path) of the readable "*.VXwork" files of `directory`
    // (pattern without regard to case), ordered by file name.
    static QStringList listWorkspaceFiles(const QString &directory);
    // The workspace names of the model directory, in listing order. Files
    // without the model's prefix and names equal to a special row's text
    // are skipped. Remembers the real file of every name.
    QStringList listWorkspaceNames();

    // Creates the model directory when missing (single level, bounded
    // retries). `created` tells whether it had to be made. False when it
    // does not exist afterwards or cannot be listed (isDirectoryUsable).
    // Dalvo: whenever its directory is made (at start-up, or later by a save
    // or the exit), the old "*.VXwork" files of the root are moved into it
    // (migrateRootFiles), so that they stay listed.
    bool ensureDirectory(bool *created);
    // Dalvo: moves the "*.VXwork" files of the root into the new directory;
    // a rename that fails (a file of that name already there) is skipped.
    void migrateRootFiles();
    // The same move for any root and directory (the move of the workspaces
    // to a new root makes the new root's Dalvo directory too).
    static void moveRootFilesInto(const QString &root, const QString &directory);
    // What a selector does first: the model directory (ensureDirectory),
    // then `model` reset to the
    // factory defaults and "Default.config" rewritten with `document()`, the
    // model's document of them (not written while the model's pointer is
    // null). False when the model directory cannot be made or listed:
    // nothing is written then, but the model is still reset.
    bool prepareDirectoryAndDefaults(const ParameterModel &model, const std::function<QByteArray()> &document);
    // Whether path is a directory whose entries can be listed and opened.
    static bool isListableDirectory(const QString &path);
    // Whether the model directory can be listed now. While it cannot, the
    // model has no workspace: the name a selector shows was made up and
    // nothing of it can be saved, so what is recorded at exit, at a lost
    // device and before the settings page (an auto-save, the last-opened
    // name) is left out.
    bool isDirectoryUsable() const;

    // What the user is told of a workspace folder that cannot be written,
    // in the interface language: a title and a text.
    static QString unwritableFolderTitle();
    static QString unwritableFolderText();

    // Whether `name` cannot be given to a new workspace: a special row's
    // text, an existing file, or one of `alsoTaken`.
    bool isTaken(const QString &name, const QStringList &alsoTaken = {}) const;
    // `base`, or `base` + "(n)" with the smallest n >= 1 that is not taken.
    QString uniqueName(const QString &base, const QStringList &alsoTaken = {}) const;

    // Makes the file of a new workspace `name`, whole, only where nothing is
    // at its path yet (AtomicFileWriter::createNew): a file made meanwhile by
    // another program, or a link, stays as it is, and false is returned. The
    // name never holds a part of the file; a write that fails leaves nothing
    // behind.
    bool createWorkspace(const QString &name, const QByteArray &text);
    bool writeDefaults(const QByteArray &text);
    // Reads a workspace file, retrying a failed open a few times. No more
    // than WorkspaceJson::MaxDocumentBytes + 1 bytes are read: a larger file
    // is refused (false), as is anything but a regular file
    // (platform/BoundedFileReader.h).
    bool readWorkspace(const QString &name, QByteArray *text) const;
    bool removeWorkspace(const QString &name);

    // "NewyyyyMMddhhmm" / "新建yyyyMMddhhmm" of `when`.
    static QString dateName(const QDateTime &when, bool chinese);

    // At exit, for a model whose console (and so selector) was never built:
    // the writes of a selector made now and closed at once, without a
    // widget. On a model at its factory defaults (WorkspaceModelInfo::
    // withFactoryModel): prepareDirectoryAndDefaults(it), and nothing more
    // when the model directory cannot be made or listed (the model's files
    // and last-opened name stay as they are); with no workspace
    // listed, a new one under the date name of `now` (made only where no
    // file is); else the workspace a selector would load (the last opened
    // one while it is listed, else the last listed) auto-saved when
    // auto-save is on and it reads, or is empty (one that is gone by then is
    // not written either); its name
    // recorded as last opened (WorkspaceModelInfo::writeLastOpened).
    void closeWithoutSelector(const QDateTime &now);

private:
    const WorkspaceModelInfo &m_info;
    QHash<QString, QString> m_fileOfName;   // name -> real file name
};
