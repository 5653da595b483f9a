// Log rotation, autostart value, start stamp, directory moves and clean-up,
// and the single-instance claim and activation.

#include "app/AutoStart.h"
#include "app/Globals.h"
#include "app/LogFile.h"
#include "app/ProgramHelpers.h"
#include "app/SingleInstance.h"
#include "platform/RegistryStore.h"
#include "tests/support/ProcessBounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class AppHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The single-instance lock and socket live in the temporary directory;
        // a private one keeps a program running elsewhere out of these tests.
        QVERIFY(m_instanceDir.isValid());
        // Single-instance lock and socket files are placed under TMPDIR, so pointing it at a
        // directory that lives as long as the test object isolates every SingleInstance below.
        qputenv("TMPDIR", m_instanceDir.path().toUtf8());
        QVERIFY(m_registryDir.isValid());
        // Points the registry store at an INI file in a second private directory, so the autostart
        // entries written and removed below land there and not in a shared store.
        qputenv(RegistryStore::EnvironmentVariable, m_registryDir.filePath("registry.ini").toUtf8());
    }

    void logRotation_data()
    {
        QTest::addColumn<qint64>("initialSize");
        QTest::addColumn<bool>("rotated");
        // The threshold is 10485760 bytes (10 × 1024 × 1024); one byte short must not rotate, and
        // reaching it exactly must, so the check is "size >= threshold".
        QTest::newRow("one byte below the threshold") << qint64(10485759) << false;
        QTest::newRow("exactly the threshold") << qint64(10485760) << true;
    }

    void logRotation()
    {
        QFETCH(qint64, initialSize);
        QFETCH(bool, rotated);
        QTemporaryDir dir;
        // The rotated copy is created in the working directory, so the working directory is set to
        // the log's own directory for the entryList below to find it.
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString logPath = dir.filePath("Run.log");
        {
            QFile f(logPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize() on a fresh file pads it to the wanted size, which avoids writing ten
            // megabytes line by line.
            QVERIFY(f.resize(initialSize));
        }
        QVERIFY(openLogFile(logPath));
        // Rotation is decided when a message is written, so one message is needed to trigger it.
        logMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("after"));
        // Closing flushes the global log so the reads below see every byte.
        gLogFile.close();

        const QStringList moved = QDir(dir.path()).entryList({"myapp_*.log"}, QDir::Files);
        QCOMPARE(moved.size(), rotated ? 1 : 0);
        QFile f(logPath);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray content = f.readAll();
        if (rotated) {
            // The moved copy keeps exactly the old size: the new line went only into a fresh
            // Run.log, not onto the old content.
            QCOMPARE(QFileInfo(dir.filePath(moved.first())).size(), initialSize);
            // After rotation Run.log holds one line: a "yyyy-MM-dd hh:mm:ss" stamp, a space, the
            // text and a newline.
            QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d after\n$)")
                        .match(QString::fromUtf8(content))
                        .hasMatch());
        } else {
            // Without rotation the line is appended after the padded bytes, so the file only
            // grows.
            QVERIFY(content.size() > initialSize);
            QVERIFY(content.endsWith(" after\n"));
        }
    }

    void rotationAfterWorkingDirectoryChange()
    {
        // "Run.log" relative to the start directory; start-up then changes
        // the working directory. The rotated file lands in the new working
        // directory, and logging goes on in the original Run.log.
        QTemporaryDir start, work;
        QVERIFY(QDir::setCurrent(start.path()));
        QVERIFY(openLogFile(QStringLiteral("Run.log")));
        QVERIFY(QDir::setCurrent(work.path()));
        // Growing the open log to exactly kLogRotationBytes makes the next message rotate without
        // writing that much data.
        QVERIFY(gLogFile.resize(kLogRotationBytes));
        logMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("after"));
        gLogFile.close();

        QCOMPARE(QDir(work.path()).entryList({"myapp_*.log"}, QDir::Files).size(), 1);
        // Logging does not reopen "Run.log" relative to the new working directory; it stays on the
        // file opened at start-up.
        QVERIFY(!QFile::exists(work.filePath("Run.log")));
        // The literal only fixes the expected length: a 19-character stamp, " after" and a newline
        // make 26 bytes, whatever the actual time.
        QCOMPARE(QFileInfo(start.filePath("Run.log")).size(), qint64(QByteArray("2000-01-01 00:00:00 after\n").size()));
    }

    void logFromManyThreads()
    {
        QTemporaryDir dir;
        QVERIFY(openLogFile(dir.filePath("Run.log")));
        QList<QThread *> threads;
        // Four threads of 500 messages each give the 2000 lines counted below.
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([] {
                for (int i = 0; i < 500; ++i)
                    logMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("line %1").arg(i));
            });
            threads.last()->start();
        }
        for (QThread *t : threads) {
            // Each thread is joined with a ten-second limit before it is deleted; deleting a
            // running QThread would abort.
            QVERIFY(t->wait(10000));
            delete t;
        }
        gLogFile.close();
        QFile f(dir.filePath("Run.log"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 2001);   // trailing empty piece after the last line break
        // Each line must match the whole pattern; two writes interleaved within one line would
        // break the stamp-text form.
        for (int i = 0; i < 2000; ++i)
            QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d line \d+$)")
                         .match(QString::fromUtf8(lines[i]))
                         .hasMatch(),
                     lines[i].constData());
    }

    void autoStartValue_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("value");
        // A trailing ".exe" is replaced by ".lnk", any other name gets ".lnk" appended, and the
        // quoted link path is followed by " --autostart".
        QTest::newRow("trailing .exe") << "/x/Pultrane.exe" << "\"/x/Pultrane.lnk\" --autostart";
        QTest::newRow(".exe inside the path stays") << "/x/a.exe.d/Pultrane.exe" << "\"/x/a.exe.d/Pultrane.lnk\" --autostart";
        QTest::newRow("no .exe: link beside it") << "/opt/p/pultrane" << "\"/opt/p/pultrane.lnk\" --autostart";
        // The suffix test is case-sensitive: ".EXE" is kept and ".lnk" added after it.
        QTest::newRow("upper case .EXE is no .exe") << "/x/P.EXE" << "\"/x/P.EXE.lnk\" --autostart";
    }

    void autoStartValue()
    {
        QFETCH(QString, executable);
        QFETCH(QString, value);
        QCOMPARE(::autoStartValue(executable), value);
    }

    void autoStartRegistryAndLink()
    {
        QTemporaryDir dir;
        const QString exe = dir.filePath("pultrane");
        {
            QFile f(exe);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Enabling writes the "Pultrane" value under the run key and creates "<exe>.lnk" as a
        // symbolic link to the executable.
        applyAutoStart(true, exe);
        const RegistryStore::Value v = RegistryStore::readValue(autoStartRunKey(), "Pultrane");
        QVERIFY(v.isString());
        QCOMPARE(v.text, ::autoStartValue(exe));
        QVERIFY(QFileInfo(exe + ".lnk").isSymLink());
        QCOMPARE(QFileInfo(exe + ".lnk").symLinkTarget(), exe);

        // The stored value is compared exactly, so an upper-cased copy counts as different.
        QVERIFY(!autoStartValueDiffers(v.text, exe));
        QVERIFY(autoStartValueDiffers(v.text.toUpper(), exe));

        applyAutoStart(false, exe);
        QVERIFY(!RegistryStore::readValue(autoStartRunKey(), "Pultrane").exists());
        applyAutoStart(false, exe);   // nothing there: no change, no failure
        QVERIFY(!RegistryStore::readValue(autoStartRunKey(), "Pultrane").exists());
    }

    void startStamp()
    {
        // With the stamp invalidated the elapsed seconds read -1, and the quiet period needs both
        // a recorded stamp and gAutoStarted set.
        gStartStamp.invalidate();
        gAutoStarted = 1;
        QCOMPARE(secondsSinceStartStamp(), -1);
        QVERIFY(!withinAutostartQuietPeriod());
        recordStartStamp();
        QCOMPARE(secondsSinceStartStamp(), 0);
        QVERIFY(withinAutostartQuietPeriod());
        gAutoStarted = 0;
        QVERIFY(!withinAutostartQuietPeriod());
    }

    void moveModelDirectories_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("blockNewRoot");
        QTest::addColumn<bool>("ok");
        // The directory names are the ones moveModelDirectories looks for under the old root.
        QTest::newRow("only GORVAN") << QStringList{"GORVAN"} << false << true;
        QTest::newRow("all five") << QStringList{"VXwork", "GORVAN", "BRAVIK", "FENNIC", "Halcor"} << false << true;
        // A plain file at the new root's path makes it unusable; the move must then fail before
        // any directory leaves the old root.
        QTest::newRow("new root unusable: nothing leaves the old root")
            << QStringList{"BRAVIK", "Halcor"} << true << false;
    }

    void moveModelDirectories()
    {
        QFETCH(QStringList, present);
        QFETCH(bool, blockNewRoot);
        QFETCH(bool, ok);
        QTemporaryDir oldRoot, base;
        for (const QString &name : present) {
            // Each directory gets a nested file with known content and a hidden file, so the check
            // covers subdirectories and hidden entries.
            QVERIFY(QDir(oldRoot.path()).mkpath(name + "/sub"));
            QFile f(oldRoot.filePath(name + "/sub/ws.VXwork"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
            QFile h(oldRoot.filePath(name + "/.hidden"));
            QVERIFY(h.open(QIODevice::WriteOnly));
        }
        const QString newRoot = base.filePath("new");
        if (blockNewRoot) {
            QFile blocker(newRoot);   // a file where the new root would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }

        QCOMPARE(::moveModelDirectories(oldRoot.path(), newRoot), ok);

        for (const QString &name : present) {
            // On success the contents are expected under the new root, on failure still under the
            // old one.
            const QString where = ok ? newRoot : oldRoot.path();
            QFile f(where + "/" + name + "/sub/ws.VXwork");
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            QCOMPARE(f.readAll(), name.toUtf8());
            QVERIFY(QFile::exists(where + "/" + name + "/.hidden"));
            // The old directory is gone exactly when the move succeeded.
            QCOMPARE(QFileInfo::exists(oldRoot.filePath(name)), !ok);
        }
    }

    void moveRefusesNewRootInsideOldModelDirectory()
    {
        QTemporaryDir oldRoot;
        QVERIFY(QDir(oldRoot.path()).mkpath("GORVAN"));
        // A new root inside a directory that would itself be moved is refused, and that directory
        // stays in place.
        QVERIFY(!::moveModelDirectories(oldRoot.path(), oldRoot.filePath("GORVAN/inner")));
        QVERIFY(QFileInfo(oldRoot.filePath("GORVAN")).isDir());
    }

    // A clean-up given no folder in full removes nothing: an empty or
    // relative path would name the working directory, with the settings
    // file and the workspaces, or something in it.
    void cleanUpRefusesPathsNotNamedInFull_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << "UpdateProgram";
    }

    void cleanUpRefusesPathsNotNamedInFull()
    {
        QFETCH(QString, path);
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        // The guard restores the working directory even when a QVERIFY returns early, so later
        // tests do not run inside a deleted temporary directory.
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        QVERIFY(QDir().mkpath("UpdateProgram/unpacked"));
        // The settings file and the UpdateProgram tree stand for what a clean-up of the working
        // directory would destroy.
        QFile settings(work.filePath("sound_card_workspace_file.VXconfig"));
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write("{}") == 2);
        settings.close();

        // ignoreMessage also fails the test if this warning is not logged, so each row must be
        // refused with it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a path that is not absolute"));
        QVERIFY(!removeDirectoryRecursively(path));
        QVERIFY(QFile::exists(settings.fileName()));
        QVERIFY(QFileInfo(work.filePath("UpdateProgram/unpacked")).isDir());
    }

    void singleInstanceClaim()
    {
        SingleInstance first;
        QVERIFY(first.claim());
        SingleInstance second;
        // A second claim fails while the first one holds the lock.
        QVERIFY(!second.claim());
        first.release();
        // After release the same second object can claim.
        QVERIFY(second.claim());
    }

    void activation_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("activated");
        QTest::newRow("Activate") << QByteArray("Activate") << true;
        QTest::newRow("other letter case") << QByteArray("activate") << false;
        QTest::newRow("longer") << QByteArray("ActivateNow") << false;
        QTest::newRow("nothing") << QByteArray() << false;
        // The '|' marks where the client splits the message; the instance must join the pieces and
        // still match "Activate" exactly.
        QTest::newRow("in two pieces") << QByteArray("Activ|ate") << true;
    }

    void activation()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, activated);
        SingleInstance instance;
        // A read timeout of 500 ms bounds how long the instance waits for more bytes before
        // judging what came.
        instance.setReadTimeout(500);
        QVERIFY(instance.listen());
        QSignalSpy spy(&instance, &SingleInstance::activateRequested);

        QLocalSocket client;
        client.connectToServer(SingleInstance::serverName());
        QVERIFY(client.waitForConnected(bound(2000)));
        // An empty message splits into one empty piece, so nothing is written and only the read
        // timeout ends the connection.
        for (const QByteArray &piece : message.split('|')) {
            client.write(piece);
            client.flush();
            // The 30 ms pause makes each piece likely to arrive in a separate read.
            QTest::qWait(30);
        }
        // The instance ends every connection once it has judged what came (at
        // the latest after its read time-out), and asks for the window before
        // it does: the count is final once the client is disconnected.
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, bound(5000));
        QCOMPARE(spy.count(), activated ? 1 : 0);
    }

private:
    // Kept for the whole run because TMPDIR keeps pointing into it after initTestCase returns.
    QTemporaryDir m_instanceDir;
    QTemporaryDir m_registryDir;
};

// No GUI application is needed: logging, files, registry store and local sockets run under a core
// application.
QTEST_GUILESS_MAIN(AppHelpersTest)
#include "AppHelpersTest.moc"
