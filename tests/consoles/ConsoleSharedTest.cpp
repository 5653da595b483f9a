// What every console has from ConsoleBase, beyond one model's strips:
// - the windows opened from a console (file dialogs, questions, message
//   boxes, download options) end with it when its device is lost, and an
//   answer given to one of them afterwards flashes, stores, deletes and
//   moves nothing; an update check answered only after the loss brings up
//   no window and flashes nothing;
// - a workspace folder changed on the settings page is kept in the settings
//   file however the program ends;
// - the log line of the press that commits a typed workspace name, whose
//   wording is the model's.

#include "ConsoleTestSupport.h"
#include "CountingFlasher.h"
#include "LoopbackHttpServer.h"
#include "TestZip.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "consoles/ConsolePages.h"
#include "consoles/MainWindow_Gorvan.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/SYSTEMSETTING.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceItemNormal.h"
#include "tests/support/ProcessBounds.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct GorvanRig : ConsoleRig<MainWindow_Gorvan>
{
    GorvanRig() : ConsoleRig("Gorvan", 0x1101, true) { make<MainWindow_Gorvan>(); }
};

// The shown top-level window of a class, if any.
QWidget *shownWindow(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits(className) && w->isVisible())
            return w;
    }
    return nullptr;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList &debugLines()
{
    static QStringList lines;
    return lines;
}

void collectDebugLines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines() << message;
}

} // namespace

class ConsoleSharedTest : public QObject
{
    Q_OBJECT

private:
    ConsoleWorkDir m_work;

    // The console's selector saves its state as a new workspace of this name.
    static void saveAs(ConsoleBase &console, const QString &name)
    {
        auto *selector = console.findChild<Workspace *>();
        emit console.control_SaveasSignal();
        QVERIFY(selector->isEditing());
        auto *combo = selector->findChild<QComboBox *>();
        combo->lineEdit()->setText(name);
        QTest::keyClick(combo, Qt::Key_Return);
    }

    // Answers the folder dialog once it is up.
    void pickFolder(const QString &path)
    {
        auto *dialog = qobject_cast<QFileDialog *>(shownWindow("QFileDialog"));
        if (!dialog) {
            QTimer::singleShot(10, this, [this, path] { pickFolder(path); });
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    }

    // The rows of dialogsEndWithTheirConsole whose window would come only
    // after the loss: the automatic update check starts on the device's first
    // answer, the device goes while the manifest still trickles in, and the
    // answer (offering a newer firmware, a newer program, or no JSON) brings
    // up no window. An update window that came up would be asked to update
    // the firmware: nothing is flashed.
    void lateManifestBringsNothing(const QString &offer)
    {
        gSystemSetting.Language = "English";
        gSystemSetting.AutoCheckUpdate = 1;
        LoopbackHttpServer server;
        QVERIFY(server.start());
        const QByteArray base = server.baseUrl().toUtf8();
        QByteArray manifest = "no json";
        if (offer == "newer firmware") {
            manifest = "{\"Ostra_Series\":{\"LatestVerison\":\"V1.13\",\"HardwareFirmwareVersion_Gorvan\":\"V9.99\","
                       "\"FirmwareUrl_Gorvan\":\"" + base + "/fw/Gorvan.zip\"}}";
        } else if (offer == "newer program") {
            manifest = "{\"Ostra_Series\":{\"LatestVerison\":\"V9.99\",\"Url\":\"" + base + "/sw/Pultrane.zip\"}}";
        }
        // Whole only seconds after the request, long after the loss.
        LoopbackHttpServer::Response answer{200, manifest + QByteArray(300, ' '), {}, false};
        answer.trickleMs = 10;
        server.route("/images/software_update.json", answer);
        server.route("/fw/Gorvan.zip", {200, buildTestZip({{"Gorvan_V9.99.bin", "F"}}), {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", base);
        int flashes = 0;
        installCountingFlasher(flashes);

        QStringList shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (const char *windowClass : {"CHECKUPDATA", "QMessageBox"}) {
                QWidget *window = shownWindow(windowClass);
                if (!window)
                    continue;
                if (!shown.contains(windowClass))
                    shown << windowClass;
                auto *update = window->findChild<QPushButton *>("pushButton_FirmwareUpdate");
                if (update && update->isEnabled() && update->isVisible())
                    update->click();
            }
        });
        poll.start(10);

        GorvanRig rig;
        QVERIFY(rig.connectAndSync());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/images/software_update.json"), 1, bound(5000));
        QCOMPARE(gSystemSetting.UpdateCheckMode, 1);   // not answered yet
        rig.loseDevice();
        rig.console->deal_MainWindowHide();

        // Until the server has sent the answer or seen it refused, and a
        // while after that.
        QTRY_VERIFY_WITH_TIMEOUT(server.findChildren<QTcpSocket *>().isEmpty(), bound(15000));
        QTest::qWait(bound(500));
        QCOMPARE(shown, QStringList());
        QCOMPARE(flashes, 0);
        QCOMPARE(server.requestCount("/fw/Gorvan.zip"), 0);
        QCOMPARE(gSystemSetting.UpdateCheckMode, 0);   // the check ended with the loss
    }

private slots:
    void init() { m_work.enter(); }
    void cleanup()
    {
        FirmwareFlasher::setDriver({});
        m_work.leave();
    }

    void dialogsEndWithTheirConsole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("answeredBeforeTheLoss");
        for (const char *kind : {"manual firmware file", "workspace folder", "delete question", "overwrite question"}) {
            QTest::addRow("%s, answered after the loss", kind) << QString(kind) << false;
            QTest::addRow("%s, answered as the device goes", kind) << QString(kind) << true;
        }
        QTest::addRow("refused workspace folder, answered after the loss") << "refused workspace folder" << false;
        QTest::addRow("refused workspace folder, answered as the device goes") << "refused workspace folder" << true;
        QTest::newRow("download options") << "download options" << false;
        QTest::newRow("update check message") << "update check message" << false;
        for (const char *offer : {"newer firmware", "newer program", "no JSON"})
            QTest::addRow("late manifest, %s", offer) << QStringLiteral("late manifest, %1").arg(offer) << false;
    }

    void dialogsEndWithTheirConsole()
    {
        QFETCH(QString, kind);
        QFETCH(bool, answeredBeforeTheLoss);
        if (kind.startsWith("late manifest, "))
            return lateManifestBringsNothing(kind.mid(int(qstrlen("late manifest, "))));
        gSystemSetting.Language = "English";
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.route("/images/software_update.json", {200, "no json", {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        int flashes = 0;
        installCountingFlasher(flashes);
        QFile image(m_work.filePath("Gorvan_V1.09.bin"));
        QVERIFY(image.open(QIODevice::WriteOnly) && image.write("F") == 1);
        image.close();
        const QString otherRoot = m_work.filePath("elsewhere");
        QVERIFY(QDir().mkpath(otherRoot));
        const QString refusedRoot = m_work.filePath("not-a-folder");   // nothing can be written below it
        QFile refused(refusedRoot);
        QVERIFY(refused.open(QIODevice::WriteOnly) && refused.write("F") == 1);
        refused.close();

        gSystemSetting.AutoSaveWorkspace = 0;   // the lost device saves nothing either
        GorvanRig rig;
        ConsoleBase &console = *rig.console;
        QVERIFY(rig.connectAndSync());
        QVERIFY(console.isVisible());
        saveAs(console, "B");
        const QString fileB = m_work.filePath("GORVAN/GORVAN_B.VXwork");
        // B on disk differs from what the console would write over it.
        const QByteArray bytesB = readAll(fileB) + '\n';
        QVERIFY(bytesB.size() > 1);
        QFile rewrite(fileB);
        QVERIFY(rewrite.open(QIODevice::WriteOnly) && rewrite.write(bytesB) == bytesB.size());
        rewrite.close();
        const QStringList filesBefore = QDir(m_work.filePath("GORVAN")).entryList(QDir::Files);
        const QString rootBefore = WS_DATA_PATH;
        QSignalSpy saves(&console, &ConsoleBase::control_SaveSignal);
        QSignalSpy savesAs(&console, &ConsoleBase::control_SaveasSignal);

        SYSTEMSETTING *page = nullptr;
        if (kind == "manual firmware file" || kind.endsWith("workspace folder") || kind == "update check message") {
            console.on_PButton_Set_clicked();
            page = ConsolePages::settingsPage(&console);
            QVERIFY(page->isVisible());
        }
        std::unique_ptr<QSignalSpy> driverStops;   // the manual update lets the driver go first
        if (page)
            driverStops = std::make_unique<QSignalSpy>(page->checkUpdate(), &CHECKUPDATA::ReceiveThreadSignal);

        // What opens the window, what it is, and how the user answers it.
        std::function<void()> open;
        const char *windowClass = "QMessageBox";
        std::function<void(QWidget *)> answer = [](QWidget *w) {
            static_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
        };
        if (kind == "manual firmware file") {
            open = [&] {
                page->checkUpdate()->setManualLayout();
                page->checkUpdate()->show();
                page->checkUpdate()->findChild<QPushButton *>("pushButton_Handmovement")->click();
            };
            windowClass = "QFileDialog";
            answer = [&](QWidget *w) {
                auto *dialog = static_cast<QFileDialog *>(w);
                dialog->selectFile(image.fileName());
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            };
        } else if (kind == "workspace folder") {
            open = [&] { page->findChild<QPushButton *>("UpdataSave")->click(); };
            windowClass = "QFileDialog";
            answer = [&](QWidget *w) {
                auto *dialog = static_cast<QFileDialog *>(w);
                dialog->selectFile(otherRoot);
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            };
        } else if (kind == "refused workspace folder") {
            // The folder is chosen; the program cannot write it and says so.
            open = [&] {
                QTimer::singleShot(0, this, [&] { pickFolder(refusedRoot); });
                page->findChild<QPushButton *>("UpdataSave")->click();
            };
            answer = [](QWidget *w) { static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click(); };
        } else if (kind == "delete question") {
            open = [&] {
                for (auto *row : console.findChildren<WorkspaceItemNormal *>()) {
                    if (row->workspaceName() == "B")
                        row->findChild<QPushButton *>("PButton_Delete")->click();
                }
            };
        } else if (kind == "overwrite question") {
            open = [&] { saveAs(console, "B"); };
        } else if (kind == "download options") {
            open = [&] { console.on_pushButton_download_clicked(); };
            windowClass = "DOWNLOADOPTIONS";
            answer = nullptr;   // a window that is gone takes no click
        } else {
            open = [&] { page->on_pushButton_check_clicked(); };
            answer = nullptr;
        }

        // Once the window is up: the device goes (with the answer just before,
        // or after it), and the connection dialog hides the console.
        QPointer<QWidget> window;
        bool seen = false;
        bool goneWithTheConsole = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *shown = shownWindow(windowClass);
            if (!shown)
                return;
            poll.stop();
            seen = true;
            window = shown;
            if (answeredBeforeTheLoss)
                answer(window);
            rig.loseDevice();
            rig.hid.clearFrames();
            console.deal_MainWindowHide();
            goneWithTheConsole = !window || !window->isVisible();
            if (!answeredBeforeTheLoss && window && answer)
                answer(window);
        });
        poll.start(10);
        open();
        QTRY_VERIFY_WITH_TIMEOUT(seen, bound(5000));
        QVERIFY(goneWithTheConsole);
        QVERIFY(!console.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow(windowClass), bound(5000));

        // Nothing acted on an answer.
        QCOMPARE(flashes, 0);
        if (driverStops)
            QCOMPARE(driverStops->count(), 0);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(savesAs.count(), kind == "overwrite question" ? 1 : 0);   // the save-as that asks it
        QCOMPARE(rig.frames(), Frames());
        QCOMPARE(readAll(fileB), bytesB);
        QCOMPARE(QDir(m_work.filePath("GORVAN")).entryList(QDir::Files), filesBefore);
        QCOMPARE(WS_DATA_PATH, rootBefore);
        QCOMPARE(QDir(otherRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // What the page stored as it closed: no folder but the one in use.
        const QJsonObject settings = QJsonDocument::fromJson(readAll(settingsFilePath())).object();
        QVERIFY2(!settings.contains("WS_DATA_PATH") || settings.value("WS_DATA_PATH").toString() == rootBefore,
                 qPrintable(settings.value("WS_DATA_PATH").toString()));
    }

    // Change on the settings page moves the workspaces at once, all or
    // nothing, and the settings file names the new folder from then on: also
    // when the program ends with the page still open, which then never
    // closes. The loaded workspace "B" has a change not saved yet.
    // - The new folder has the model's defaults document (it was the root
    //   once), or another workspace besides: the move goes ahead with no
    //   notice, the selector lists what the new folder holds, and B stays
    //   current with the console's state, which the exit saves there.
    // - The new folder has a "B" of its own: nothing moves, the user is told
    //   which workspace clashes, and the exit saves B where it was; the new
    //   folder's B keeps its bytes.
    // - The settings file is gone, so it could not name the new folder:
    //   nothing moves, and the user is told.
    // - B's file was deleted from the old folder while the page was open,
    //   and the new folder has a "B" of its own: that one is not B's, so the
    //   move goes ahead, the unsaved B takes the free name "B(1)", and the
    //   new folder's B is listed and keeps its bytes.
    void changedFolderIsKeptWithThePageOpen_data()
    {
        QTest::addColumn<QStringList>("inNewFolder");   // files of GORVAN in the new folder
        QTest::addColumn<bool>("settingsGone");
        QTest::addColumn<bool>("bDeleted");             // B's file goes from the old folder first
        QTest::addColumn<QString>("current");           // the selector's workspace after the change
        QTest::addColumn<QString>("notice");            // how the one notice begins; empty: none
        QTest::newRow("defaults only") << QStringList{"Default.config"} << false << false << "B" << QString();
        QTest::newRow("another workspace")
            << QStringList{"Default.config", "GORVAN_C.VXwork"} << false << false << "B" << QString();
        QTest::newRow("a namesake of the loaded workspace")
            << QStringList{"GORVAN_B.VXwork"} << false << false << "B"
            << "The new directory already holds workspaces of these names, so no workspace was moved. Rename these "
               "workspaces or choose another directory:\nGORVAN/GORVAN_B.VXwork";
        QTest::newRow("no settings file") << QStringList{} << true << false << "B" << "The settings file cannot be written";
        QTest::newRow("B deleted, a namesake in the new folder")
            << QStringList{"GORVAN_B.VXwork"} << false << true << "B(1)" << QString();
    }

    void changedFolderIsKeptWithThePageOpen()
    {
        QFETCH(QStringList, inNewFolder);
        QFETCH(bool, settingsGone);
        QFETCH(bool, bDeleted);
        QFETCH(QString, current);
        QFETCH(QString, notice);
        const bool moves = notice.isEmpty();
        gSystemSetting.Language = "English";
        const QString oldRoot = m_work.path();
        const QString otherRoot = m_work.filePath("elsewhere");
        QVERIFY(QDir().mkpath(otherRoot + "/GORVAN"));
        QMap<QString, QByteArray> theirs;
        for (const QString &name : inNewFolder) {
            const QString path = otherRoot + "/GORVAN/" + name;
            QFile file(path);
            theirs[path] = name.endsWith(".config") ? "{}" : "{\"theirs\": true}";
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(theirs[path]) == theirs[path].size());
        }
        const auto storedRoot = [] {
            const QJsonObject settings = QJsonDocument::fromJson(readAll(settingsFilePath())).object();
            return QFileInfo(settings.value("WS_DATA_PATH").toString()).canonicalFilePath();
        };
        const QString expectedRoot = QFileInfo(moves ? otherRoot : oldRoot).canonicalFilePath();
        const auto volumeOfB = [&current](const QString &root) {
            const QJsonObject doc =
                QJsonDocument::fromJson(readAll(root + "/GORVAN/GORVAN_" + current + ".VXwork")).object();
            return doc.value("IN1").toObject().value("IN_volume").toInt(-1);
        };

        QStringList notices;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(shownWindow("QMessageBox"))) {
                notices << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(10);

        auto rig = std::make_unique<GorvanRig>();
        ConsoleBase &console = *rig->console;
        QVERIFY(rig->connectAndSync());
        saveAs(console, "B");
        auto *selector = console.findChild<Workspace *>();
        QCOMPARE(selector->currentWorkspaceName(), QStringLiteral("B"));
        console.on_PButton_Set_clicked();
        gParmeterint_Gorvan->INParmeter_1.IN_volume = 13;   // not saved yet
        SYSTEMSETTING *page = ConsolePages::settingsPage(&console);
        QVERIFY(page->isVisible());
        if (settingsGone)
            QVERIFY(QFile::remove(settingsFilePath()));
        if (bDeleted)
            QVERIFY(QFile::remove(oldRoot + "/GORVAN/GORVAN_B.VXwork"));
        QSignalSpy reloaded(selector, &Workspace::UpdataJson_signal);
        QTimer::singleShot(0, this, [&] { pickFolder(otherRoot); });
        page->findChild<QPushButton *>("UpdataSave")->click();

        QCOMPARE(notices.size(), moves ? 0 : 1);
        if (!moves)
            QVERIFY2(notices.first().startsWith(notice), qPrintable(notices.first()));
        QCOMPARE(QFileInfo(WS_DATA_PATH).canonicalFilePath(), expectedRoot);
        QCOMPARE(QFile::exists(otherRoot + "/GORVAN/GORVAN_B.VXwork"), moves || theirs.size() == 1);
        QCOMPARE(QFile::exists(oldRoot + "/GORVAN/GORVAN_B.VXwork"), !moves && !bDeleted);
        if (!settingsGone)
            QCOMPARE(storedRoot(), expectedRoot);
        // The selector lists the new folder's workspaces too, keeps B and
        // loads nothing: the console keeps its state.
        auto *combo = selector->findChild<QComboBox *>();
        QStringList rows;
        for (int i = 0; i < combo->count(); ++i)
            rows << combo->itemText(i);
        QCOMPARE(rows.contains("C"), inNewFolder.contains("GORVAN_C.VXwork"));
        QVERIFY(rows.contains("B"));
        QCOMPARE(rows.count(current), 1);
        QCOMPARE(rows.mid(rows.size() - 3), (QStringList{"Default", "New WorkSpace", "Save WorkSpace as..."}));
        QCOMPARE(combo->currentText(), current);
        QCOMPARE(selector->currentWorkspaceName(), current);
        QCOMPARE(reloaded.count(), 0);
        QCOMPARE(gParmeterint_Gorvan->INParmeter_1.IN_volume, 13);

        // The program ends: its consoles are deleted, the page still open.
        QVERIFY(page->isVisible());
        rig->console.reset();
        if (!settingsGone) {
            QCOMPARE(storedRoot(), expectedRoot);
            const QJsonObject settings = QJsonDocument::fromJson(readAll(settingsFilePath())).object();
            QCOMPARE(settings.value("LastWorkspaceOpened_Gorvan").toString(), current);
        }
        // The exit saved B where the settings file says it is; what the new
        // folder held is as it was.
        QCOMPARE(volumeOfB(moves ? otherRoot : oldRoot), 13);
        for (auto it = theirs.constBegin(); it != theirs.constEnd(); ++it)
            QCOMPARE(readAll(it.key()), it.value());
        QCOMPARE(notices.size(), moves ? 0 : 1);
    }

    // While a workspace name is typed, a press elsewhere in the window is
    // logged with the model's wording before the name is committed.
    void pressWhileTypingIsLoggedInTheModelsWords_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::newRow("Bravik") << "Bravik" << "Event Filter - Watched Object:";
        QTest::newRow("Dalvo") << "Dalvo" << "Event Filter - Watched Object:";
        QTest::newRow("Fennic") << "Fennic" << "Event Filter - Watched Object:";
        QTest::newRow("Gorvan") << "Gorvan" << "Event Filter - Watched Object:";
        QTest::newRow("Halcor") << "Halcor" << "Event Filter - Object:";
    }

    void pressWhileTypingIsLoggedInTheModelsWords()
    {
        QFETCH(QString, model);
        QFETCH(QString, text);
        gSystemSetting.CurrentModel = model;
        auto console = makeConsole(model);
        console->show();
        emit console->control_SaveasSignal();
        QVERIFY(console->findChild<Workspace *>()->isEditing());

        debugLines().clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), console->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(console.get(), &press);
        qInstallMessageHandler(previous);

        QStringList filterLines;
        for (const QString &line : debugLines()) {
            if (line.startsWith("Event Filter"))
                filterLines << line;
        }
        QCOMPARE(filterLines.size(), 1);
        const QString line = filterLines.first();
        QVERIFY2(line.startsWith(text + ' '), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(" Name: \"%1\"").arg(console->objectName())), qPrintable(line));
        console->hide();
    }
};

// The file dialogs keep their recent places in the user's configuration:
// this test gives them a home of its own before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    QApplication app(argc, argv);
    ConsoleSharedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ConsoleSharedTest.moc"
