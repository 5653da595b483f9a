/*
 * Registers the program's Qt resources: the images compiled into the library on the first call,
 * and the font's binary resource file from the first candidate path that exists and registers. The
 * path that worked is kept in g_fontFile, so later calls return true at once without searching
 * again.
 */
#include "resources/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QStringList>

// Kept outside the anonymous namespace because Q_INIT_RESOURCE cannot be expanded inside a
// namespace.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace {

QString g_fontFile;

QStringList fontCandidates()
{
    const QString name = QStringLiteral(PULTRANE_FONT_RCC_NAME);
    // Candidates in order: the application directory (only when an application object exists),
    // then the build directory from the environment; an empty or unset variable adds nothing.
    QStringList dirs;
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath();
    const QString buildDir = qEnvironmentVariable("PULTRANE_BUILD_DIR");
    if (!buildDir.isEmpty())
        dirs << buildDir;

    QStringList files;
    for (const QString &dir : qAsConst(dirs))
        files << QDir(dir).filePath(name);
    return files;
}

} // namespace

bool pultraneInitResources()
{
    static bool imagesDone = false;
    if (!imagesDone) {
        initImages();
        imagesDone = true;
    }
    if (!g_fontFile.isEmpty())
        return true;

    for (const QString &file : fontCandidates()) {
        if (QFileInfo::exists(file) && QResource::registerResource(file)) {
            g_fontFile = file;
            return true;
        }
    }
    return false;
}
