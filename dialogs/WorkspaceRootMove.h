#pragma once

// Moves the model directories (VXwork, GORVAN, ...) from one workspace root
// to another without overwriting anything: a file whose name already exists
// at the same place under the new root stays under the old root and is
// reported. The other files are copied first, and removed from the old root
// only once every copy has succeeded.

#include <QString>
#include <QStringList>

class WorkspaceRootMove
{
public:
    struct Result
    {
        bool ok = false;          // every file that could move has moved
        QStringList collisions;   // "GORVAN/x.json": left under the old root
    };
    static Result move(const QString &oldRoot, const QString &newRoot);
};
