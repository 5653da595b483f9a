#include "consoles/ConsoleSet.h"

#include "app/ProgramHelpers.h"
#include "consoles/MainWindow_Bravik.h"
#include "consoles/MainWindow_Dalvo.h"
#include "consoles/MainWindow_Fennic.h"
#include "consoles/MainWindow_Gorvan.h"
#include "consoles/MainWindow_Halcor.h"
#include "dialogs/HidConnectDialog.h"
#include "workspace/WorkspaceModelInfo.h"
#include "workspace/WorkspaceStorage.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>

namespace {

using DialogSignal = void (HidConnectDialog::*)();

// Per model: how its console is made and which dialog signals address it.
// The rows are in build order; deletion runs backwards.
struct ConsoleRow
{
    DeviceModel model;
    ConsoleBase *(*make)();
    DialogSignal open;
    DialogSignal hide;
    DialogSignal close;
};

template <class Console>
ConsoleBase *makeConsole()
{
    return new Console();
}

const ConsoleRow kRows[] = {
    {DeviceModel::Dalvo, &makeConsole<MainWindow_Dalvo>, &HidConnectDialog::MainWindowOpen,
     &HidConnectDialog::MainWindowHide, &HidConnectDialog::MainWindowClose},
    {DeviceModel::Gorvan, &makeConsole<MainWindow_Gorvan>, &HidConnectDialog::MainWindowOpen_Gorvan,
     &HidConnectDialog::MainWindowHide_Gorvan, &HidConnectDialog::MainWindowClose_Gorvan},
    {DeviceModel::Bravik, &makeConsole<MainWindow_Bravik>, &HidConnectDialog::MainWindowOpen_Bravik,
     &HidConnectDialog::MainWindowHide_Bravik, &HidConnectDialog::MainWindowClose_Bravik},
    {DeviceModel::Fennic, &makeConsole<MainWindow_Fennic>, &HidConnectDialog::MainWindowOpen_Fennic,
     &HidConnectDialog::MainWindowHide_Fennic, &HidConnectDialog::MainWindowClose_Fennic},
    {DeviceModel::Halcor, &makeConsole<MainWindow_Halcor>, &HidConnectDialog::MainWindowOpen_Halcor,
     &HidConnectDialog::MainWindowHide_Halcor, &HidConnectDialog::MainWindowClose_Halcor},
};

} // namespace

ConsoleSet::ConsoleSet(HidConnectDialog *dialog, QObject *parent)
    : QObject(parent), m_dialog(dialog)
{
    static_assert(sizeof(kRows) / sizeof(kRows[0]) == kCount, "one row per console");
    if (!dialog)
        return;
    // The dialog's calls reach a console through its row: the first one
    // builds it.
    for (const ConsoleRow &row : kRows) {
        const DeviceModel model = row.model;
        connect(dialog, row.open, this, [this, model] {
            if (ConsoleBase *console = ensure(model))
                console->deal_MainWindowOpen();
        });
        connect(dialog, row.hide, this, [this, model] {
            if (ConsoleBase *console = ensure(model))
                console->deal_MainWindowHide();
        });
        connect(dialog, row.close, this, [this, model] {
            if (ConsoleBase *console = ensure(model))
                console->deal_MainWindowClose();
        });
    }
}

ConsoleSet::~ConsoleSet()
{
    closeAll();
}

int ConsoleSet::indexOf(DeviceModel model) const
{
    for (int i = 0; i < kCount; ++i) {
        if (kRows[i].model == model)
            return i;
    }
    return -1;
}

ConsoleBase *ConsoleSet::console(DeviceModel model) const
{
    const int i = indexOf(model);
    return i < 0 ? nullptr : m_consoles[size_t(i)];
}

ConsoleBase *ConsoleSet::ensure(DeviceModel model)
{
    const int i = indexOf(model);
    if (i < 0)
        return nullptr;
    ConsoleBase *&slot = m_consoles[size_t(i)];
    if (slot || m_closed)
        return slot;

    QElapsedTimer clock;
    clock.start();
    // A console is built in the state of start-up (no device answered: its
    // workspace load sends nothing, to a device of another model least of
    // all); the state of the running program is back right after.
    const DeviceStateSnapshot state;
    resetDeviceState();
    slot = kRows[i].make();
    state.restore();
    qDebug() << "console built:" << deviceModelInfo(model).name << clock.elapsed() << "ms";

    if (HidConnectDialog *dialog = m_dialog.data()) {
        connect(slot, &ConsoleBase::DialogHide, dialog, &HidConnectDialog::deal_DialogHide);
        connect(slot, &ConsoleBase::DialogOpen, dialog, &HidConnectDialog::deal_DialogOpen);
        connect(slot, &ConsoleBase::StoptmrCon, dialog, &HidConnectDialog::deal_Stop_tmrConnectDetect);
        connect(slot, &ConsoleBase::DialogClose, dialog, &HidConnectDialog::deal_DialogClose);
    }
    emit built(slot);
    return slot;
}

void ConsoleSet::buildRemaining()
{
    for (const ConsoleRow &row : kRows)
        ensure(row.model);
}

void ConsoleSet::closeAll()
{
    if (m_closed)
        return;
    m_closed = true;
    for (int i = kCount - 1; i >= 0; --i) {
        ConsoleBase *&slot = m_consoles[size_t(i)];
        if (slot) {
            delete slot;
            slot = nullptr;
        } else {
            // A console never needed has no window to build for its exit
            // writes: its workspace layer makes them.
            WorkspaceStorage storage(WorkspaceModelInfo::forModel(kRows[i].model));
            storage.closeWithoutSelector(QDateTime::currentDateTime());
        }
    }
}

void ConsoleSet::openWindows()
{
    for (ConsoleBase *console : m_consoles) {
        if (console)
            console->slotOpenWindow();
    }
}
