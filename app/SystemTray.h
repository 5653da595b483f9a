#pragma once

// The program's tray icon with its Show and Exit menu (globals in app/Globals.h).
// The dialog and the consoles connect the actions; the first console
// destructor removes the icon.

void CreateSystemTray();
void DeleteSystemTray();
