#pragma once

// Program-wide state. Everything here is used from the GUI thread only.

#include "app/SystemSettingData.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>

extern SystemSettingData gSystemSetting;
extern SystemSettingData gSystemSettingEdit;
extern QString WS_DATA_PATH;

extern uint8_t gDeviceConnected;
extern uint8_t gNeedSync;
extern int32_t gBrightness;
extern uint8_t gAutoStandby;
extern uint8_t gMobileAppMode;

extern uint8_t gAutoStarted;
extern QElapsedTimer gStartStamp;   // monotonic; invalid until recorded
extern uint8_t gRestartRequested;

class QSystemTrayIcon;
class QMenu;
class QAction;

// The tray icon and its menu (app/SystemTray.h). m_tray is cleared by
// DeleteSystemTray; the menu and its actions live until the process ends.
extern QSystemTrayIcon *m_tray;
extern QMenu *m_trayMenu;
extern QAction *m_trayShowAction;
extern QAction *m_trayQuitAction;
