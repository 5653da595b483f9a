/*
 * Runs a DFU flash through either the driver's functions or a test replacement set with setDriver.
 * It also opens a firmware image chooser, either the real file dialog or a test replacement set
 * with setChooser. Each replacement is kept in a function-local static, so it stays in effect
 * until it is set again.
 */
#include "dialogs/FirmwareFlasher.h"

#include "device/DfuFunctions.h"

#include <QDebug>

namespace {

// Each empty member of the stored Driver falls back to the matching DFU_* call.
FirmwareFlasher::Driver &testDriver()
{
    static FirmwareFlasher::Driver driver;
    return driver;
}

} // namespace

void FirmwareFlasher::setDriver(const Driver &driver)
{
    testDriver() = driver;
}

bool FirmwareFlasher::flash(const QString &imagePath, unsigned devicePosition,
                            const std::function<void(int)> &show)
{
    const Driver &d = testDriver();
    const int started = d.start ? d.start(imagePath, devicePosition)
                                : int(DFU_startDownload(imagePath, devicePosition));
    // A failed start is only logged here; the loop below still polls, and the result is false
    // because started is nonzero.
    if (started != 0)
        qWarning("DFU start failed, st=0x%08X", unsigned(started));
    int r = 0;
    // Polls until the remaining percentage is no longer positive. A negative answer ends the loop
    // without a progress report and makes the result false.
    do {
        r = d.progress ? d.progress() : DFU_getProgress();
        qDebug() << "剩下 " << r << "%";
        if (r >= 0)
            show(100 - r);
    } while (r > 0);
    // DFU_end, or its replacement, runs after every flash, whether it failed or succeeded.
    if (d.end)
        d.end();
    else
        DFU_end();
    return started == 0 && r == 0;
}

// ---- image chooser ----------------------------------------------------------

#include "app/Globals.h"
#include "app/OwnedDialog.h"
#include "device/DeviceModel.h"

#include <QDir>
#include <QFileDialog>

namespace {

FirmwareImageChooser::Chooser &imageChooser()
{
    static FirmwareImageChooser::Chooser chooser;
    return chooser;
}

} // namespace

void FirmwareImageChooser::setChooser(Chooser chooser)
{
    imageChooser() = std::move(chooser);
}

QString FirmwareImageChooser::choose(QWidget *parent, const QString &modelName)
{
    const std::optional<DeviceModel> model = deviceModelFromName(modelName);
    QString path;
    // A name that is not a model opens no dialog at all and yields an empty path.
    if (model) {
        const QString caption = gSystemSetting.isChinese() ? QStringLiteral("打开") : QStringLiteral("Open");
        const QString filter = deviceModelInfo(*model).displayName() + QStringLiteral("*.bin");
        // An empty replacement function counts as none, so the real dialog is used.
        if (imageChooser()) {
            path = imageChooser()(parent, caption, QDir::currentPath(), filter);
        } else {
            // Ends with the page that asks: a file picked after that is no answer.
            auto *dialog = new QFileDialog(parent, caption, QDir::currentPath(), filter);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
            path = OwnedDialog::chosenFile(dialog, parent);
        }
    }
    qDebug() << "path = " << path;
    return path;
}
