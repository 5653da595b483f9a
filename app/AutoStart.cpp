/*
 * Keeps the start-at-log-on entry in the Run key of the registry store. applyAutoStart either
 * removes the value or writes the value built by autoStartValue; before writing, it makes sure a
 * shortcut exists beside the executable, created as a link to it. When gSystemSetting.SelfStart is
 * on, checkAutoStartAtStartup reads the stored value. It rewrites the value when it differs from
 * the expected text and creates it when it is missing. autoStartValueDiffers also creates the
 * shortcut as a side effect.
 */
#include "app/AutoStart.h"

#include "app/Globals.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString autoStartRunKey()
{
    return QStringLiteral("HKEY_CURRENT_USER/Software/Microsoft/Windows/CurrentVersion/Run");
}

QString autoStartValueName()
{
    return QStringLiteral("Pultrane");
}

QString autoStartShortcutPath(const QString &executablePath)
{
    const QString suffix = QStringLiteral(".exe");
    // The comparison is case-sensitive: "C:/Tools/app.exe" gives "C:/Tools/app.lnk", while
    // "/opt/app/run" or "app.EXE" just gain ".lnk".
    if (executablePath.endsWith(suffix))
        return executablePath.left(executablePath.size() - suffix.size()) + QStringLiteral(".lnk");
    return executablePath + QStringLiteral(".lnk");
}

QString autoStartValue(const QString &executablePath)
{
    // For "C:/Tools/app.exe" on Windows this yields "\"C:\Tools\app.lnk\" --autostart".
    return QStringLiteral("\"%1\" --autostart").arg(QDir::toNativeSeparators(autoStartShortcutPath(executablePath)));
}

namespace {

void ensureShortcut(const QString &executablePath)
{
    const QString shortcut = autoStartShortcutPath(executablePath);
    const QFileInfo info(shortcut);
    // exists() follows links and is false for a dangling one, so isSymLink() keeps any link
    // already in place from being created again.
    if (info.exists() || info.isSymLink())
        return;
    // A failed link is only logged; the registry value is still written by the caller.
    if (!QFile::link(executablePath, shortcut))
        qWarning() << "autostart shortcut cannot be created:" << shortcut;
}

} // namespace

void applyAutoStart(bool enable)
{
    applyAutoStart(enable, QCoreApplication::applicationFilePath());
}

void applyAutoStart(bool enable, const QString &executablePath)
{
    if (!enable) {
        // Disabling removes only the value; the shortcut stays on disk.
        RegistryStore::removeValue(autoStartRunKey(), autoStartValueName());
        qDebug() << "移除注册表 ";
        return;
    }
    ensureShortcut(executablePath);
    RegistryStore::writeString(autoStartRunKey(), autoStartValueName(), autoStartValue(executablePath));
    qDebug() << "写入注册表 ";
}

bool autoStartValueDiffers(const QString &currentValue)
{
    return autoStartValueDiffers(currentValue, QCoreApplication::applicationFilePath());
}

bool autoStartValueDiffers(const QString &currentValue, const QString &executablePath)
{
    // The shortcut is made even when the value is only compared, so a matching value still names
    // an existing file.
    ensureShortcut(executablePath);
    const QString expected = autoStartValue(executablePath);
    qDebug() << "command " << expected;
    return currentValue != expected;
}

void checkAutoStartAtStartup()
{
    if (!gSystemSetting.SelfStart)
        return;
    const RegistryStore::Value value = RegistryStore::readValue(autoStartRunKey(), autoStartValueName());
    if (value.exists()) {
        // A value that is not a string is compared as an empty string. The expected text always
        // contains "--autostart", so such a value always counts as different and is rewritten.
        if (autoStartValueDiffers(value.isString() ? value.text : QString())) {
            qDebug() << "Registry information abnormal rewrite";
            applyAutoStart(false);
            applyAutoStart(true);
        }
    } else {
        qDebug() << "Pultrane registry information does not exist";
        applyAutoStart(true);
    }
}
