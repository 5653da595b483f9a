/*
 * Creates and opens a console's extra windows. The settings page is looked up among the console's
 * direct children and is built, hidden, only when none is found, so every call for one console
 * reaches the same page. Showing it refreshes it first, and the update check runs on it without
 * showing it. Each download-options call builds a new parentless, application-modal window that
 * deletes itself on close and is tied to the console.
 */
#include "consoles/ConsolePages.h"

#include "app/OwnedDialog.h"
#include "consoles/ConsoleBase.h"
#include "device/DeviceModel.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/DOWNLOADOPTIONS.h"
#include "dialogs/SYSTEMSETTING.h"

SYSTEMSETTING *ConsolePages::settingsPage(ConsoleBase *console)
{
    if (auto *page = console->findChild<SYSTEMSETTING *>(QString(), Qt::FindDirectChildrenOnly))
        return page;
    auto *page = new SYSTEMSETTING(console);
    // The console is the parent, but the Dialog flag still makes the page a top-level window of
    // its own.
    page->setWindowFlags(page->windowFlags() | Qt::Dialog);
    QObject::connect(console, &ConsoleBase::close_systemset, page, &QWidget::close);
    QObject::connect(page, &SYSTEMSETTING::ReceiveThread, console, &ConsoleBase::deal_ReceiveThread);
    page->hide();
    if (console->profile().model == DeviceModel::Halcor)
        page->checkUpdate()->showHalcorTips();
    return page;
}

void ConsolePages::showSettingsPage(ConsoleBase *console)
{
    SYSTEMSETTING *page = settingsPage(console);
    page->refreshPage();
    page->show();
    page->raise();
    page->activateWindow();
}

void ConsolePages::startUpdateCheck(ConsoleBase *console)
{
    settingsPage(console)->on_pushButton_check_clicked();
}

DOWNLOADOPTIONS *ConsolePages::openDownloadOptions(ConsoleBase *console, const QString &currentWorkspace)
{
    auto *window = new DOWNLOADOPTIONS();
    window->setWindowFlags(window->windowFlags() | Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->set_currentfile(currentWorkspace);
    // Goes with the console: an OK after that saves and stores nothing.
    OwnedDialog::bind(window, console);
    window->show();
    DOWNLOADOPTIONS::SaveSignal save = nullptr;
    DOWNLOADOPTIONS::SaveSignal saveAs = nullptr;
    // The save pair depends on the console's model, so it is chosen here for each window rather
    // than fixed.
    DOWNLOADOPTIONS::signalsOf(console->profile().model, &save, &saveAs);
    QObject::connect(window, saveAs, console, &ConsoleBase::Load_SetSaveas_clicked);
    QObject::connect(window, save, console, &ConsoleBase::Load_SetSave_clicked);
    return window;
}
