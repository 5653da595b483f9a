/*
 * Definitions of the program-wide state declared in Globals.h: device flags start at zero,
 * gStartStamp stays invalid until started, tray pointers null.
 */
#include "app/Globals.h"

SystemSettingData gSystemSetting;
SystemSettingData gSystemSettingEdit;
QString WS_DATA_PATH;

uint8_t gDeviceConnected = 0;
uint8_t gNeedSync = 0;
int32_t gBrightness = 0;
uint8_t gAutoStandby = 0;
uint8_t gMobileAppMode = 0;

uint8_t gAutoStarted = 0;
QElapsedTimer gStartStamp;
uint8_t gRestartRequested = 0;

QSystemTrayIcon *m_tray = nullptr;
QMenu *m_trayMenu = nullptr;
QAction *m_trayShowAction = nullptr;
QAction *m_trayQuitAction = nullptr;
