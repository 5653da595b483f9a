#pragma once

// Moves the model directories (VXwork, GORVAN, ...) from one workspace root
// to another, all or nothing, and without overwriting anything. When a
// workspace of the old root has a namesake at the same place under the new
// root, nothing moves: the clashes are reported, so that the user can rename
// those workspaces or choose another folder. Otherwise every file is copied
// first and removed from the old root only once every copy has succeeded.
// A model's "Default.config" holds no workspace and is written anew at every
// start: where the new root has one, the old one is dropped, not reported.
// Another file (no workspace) whose name the new root already has stays
// under the old root and is logged. When the move makes Dalvo's directory in
// the new root, the old Dalvo files at the new root's top move into it first
// (as whenever that directory is made), and count for the clash check.

#include <QString>
#include <QStringList>

class WorkspaceRootMove
{
public:
    struct Result
    {
        bool ok = false;          // the workspaces are under the new root now
        QStringList collisions;   // when not ok: the clashing workspaces, "GORVAN/GORVAN_x.VXwork"
    };
    static Result move(const QString &oldRoot, const QString &newRoot);
};
