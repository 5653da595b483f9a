#pragma once

// Small program-wide helpers: device-state reset, the autostart time stamp,
// an event-processing delay, and the directory moves behind a change of the
// workspace root.

#include <QString>
#include <QStringList>

#include <cstdint>

// gDeviceConnected 0, gNeedSync 1, gBrightness 1, gAutoStandby 0, gMobileAppMode 0.
void resetDeviceState();

// The device state that resetDeviceState() sets, as it stands when taken;
// restore() puts it back.
class DeviceStateSnapshot
{
public:
    DeviceStateSnapshot();
    void restore() const;

private:
    uint8_t m_connected;
    uint8_t m_needSync;
    int32_t m_brightness;
    uint8_t m_autoStandby;
    uint8_t m_mobileAppMode;
};

// Records the moment of an autostart (monotonic clock).
void recordStartStamp();
// Whole seconds since recordStartStamp(); -1 when none was recorded.
int secondsSinceStartStamp();
// True while an autostarted program keeps its windows hidden (first 30 s).
bool withinAutostartQuietPeriod();

// Returns after `milliseconds`, processing pending events meanwhile.
void delayWithEvents(int milliseconds);

// Copies a directory tree (hidden files included); replaces files of the
// same name at the destination. False on the first failure.
bool copyDirectoryRecursively(const QString &source, const QString &destination);
// Deletes a directory tree; true when it is gone (or never existed). A
// symbolic link (the path itself or one inside) is removed as a link: no
// file it leads to is touched. An empty or relative path is refused (false,
// logged): nothing is removed.
bool removeDirectoryRecursively(const QString &path);

// The model directories below a workspace root, in move order.
QStringList modelDirectoryNames();

// Moves the model directories from oldRoot to newRoot through a staging copy
// in a temporary directory. Nothing is deleted under oldRoot before every
// existing model directory has arrived complete under newRoot, so a failure
// at any stage leaves the files where they were. Returns true when every
// model directory that existed under oldRoot is now under newRoot; only then
// may the caller switch the workspace root.
bool moveModelDirectories(const QString &oldRoot, const QString &newRoot);
