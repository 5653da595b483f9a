#pragma once

// The settings page and download-options window of a console.
//
// Each console owns one settings page (SYSTEMSETTING), created on first use
// as a hidden child window: the console's close_systemset() closes it, its
// ReceiveThread(bool) reaches the console's deal_ReceiveThread(bool), and on
// the Halcor console its update window shows the Halcor procedure. Each
// click on the download button opens a new DOWNLOADOPTIONS window whose two
// signals of the console's model reach the console's save slots. Every
// window opened from a console or its pages ends with the console
// (OwnedDialog).

#include <QString>

class ConsoleBase;
class DOWNLOADOPTIONS;
class SYSTEMSETTING;

class ConsolePages
{
public:
    static SYSTEMSETTING *settingsPage(ConsoleBase *console);
    // Reloads the page from the running state and shows it.
    static void showSettingsPage(ConsoleBase *console);
    // The page's manifest check (in the mode gSystemSetting.UpdateCheckMode says).
    static void startUpdateCheck(ConsoleBase *console);
    static DOWNLOADOPTIONS *openDownloadOptions(ConsoleBase *console, const QString &currentWorkspace);
};
