#pragma once

// Start at log-on: a value named "Pultrane" under the Run key of the registry
// store, holding the quoted path of a shortcut beside the executable and
// "--autostart". On Linux the shortcut is a symbolic link to the executable.

#include <QString>

QString autoStartRunKey();
QString autoStartValueName();
// The executable's path with a trailing ".exe" replaced by ".lnk" (".lnk"
// appended when there is none).
QString autoStartShortcutPath(const QString &executablePath);
// "\"<shortcut, native separators>\" --autostart"
QString autoStartValue(const QString &executablePath);

// Write (true) or remove (false) the value for the running executable.
void applyAutoStart(bool enable);
void applyAutoStart(bool enable, const QString &executablePath);
// True when currentValue is not what applyAutoStart(true) writes.
bool autoStartValueDiffers(const QString &currentValue);
bool autoStartValueDiffers(const QString &currentValue, const QString &executablePath);

// Start-up's check: with SelfStart on, repair or create the value.
void checkAutoStartAtStartup();
