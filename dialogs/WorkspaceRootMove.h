#pragma once

// Moves the model directories (VXwork, GORVAN, ...) from one workspace root
// to another without overwriting anything: a file whose name already exists
// at the same place under the new root stays under the old root, and a
// workspace among them is reported. The other files are copied first, and
// removed from the old root only once every copy has succeeded. A model's
// "Default.config" holds no workspace and is written anew at every start:
// where the new root has one, the old one is dropped, not reported.

#include <QString>
#include <QStringList>

class WorkspaceRootMove
{
public:
    struct Result
    {
        bool ok = false;          // every file that could move has moved
        QStringList collisions;   // workspaces left under the old root: "GORVAN/GORVAN_x.VXwork"
    };
    static Result move(const QString &oldRoot, const QString &newRoot);
};
