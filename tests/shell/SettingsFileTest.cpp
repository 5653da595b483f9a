// Settings reader, creation at start-up and the key writers.

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "tests/support/PrivateNode.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QJsonObject readFileObject(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The fourteen keys of a complete settings file, sorted.
QStringList allKeys()
{
    QStringList keys = {"AutoCheckUpdate", "AutoSaveWorkspace", "CompanyName", "FollowSystem", "InterfaceSize",
                        "Language", "LastWorkspaceOpened", "LastWorkspaceOpened_Bravik",
                        "LastWorkspaceOpened_Fennic", "LastWorkspaceOpened_Gorvan", "LastWorkspaceOpened_Halcor",
                        "SelfStart", "TIME", "WS_DATA_PATH"};
    keys.sort();
    return keys;
}

// A valid settings object that differs from the defaults, padded with white
// space beyond the size a settings file may have: refused unparsed, it
// leaves the defaults; parsed, it would not.
QByteArray oversizeDocument()
{
    return QByteArray(R"({"Language":"简体中文","AutoSaveWorkspace":false,"FollowSystem":false,"AutoCheckUpdate":true)")
           + QByteArray(kMaxSettingsFileBytes, ' ') + "}";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        gSystemSetting = SystemSettingData();
        WS_DATA_PATH.clear();
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        // Expected live values.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lastHalcor");
        QTest::addColumn<int>("followSystem");
        QTest::addColumn<int>("autoSave");
        QTest::addColumn<int>("autoCheck");
        QTest::addColumn<bool>("wsIsCwd");
        // Expected file afterwards: its key count (-1: not an object/unchanged bytes) and the backup.
        QTest::addColumn<int>("fileKeys");
        QTest::addColumn<bool>("fileUnchanged");
        QTest::addColumn<bool>("backup");

        QTest::newRow("no file: created with the defaults")
            << false << QByteArray() << "English" << "Default" << 1 << 1 << 1 << true << 14 << false << false;
        QTest::newRow("complete file")
            << true
            << QByteArray(R"({"Language":"简体中文","InterfaceSize":"75%","FollowSystem":false,"SelfStart":true,
                 "WS_DATA_PATH":"/data/ws","LastWorkspaceOpened_Halcor":"Live","AutoSaveWorkspace":true,
                 "AutoCheckUpdate":false})")
            << "简体中文" << "Live" << 0 << 1 << 0 << false << 8 << true << false;
        QTest::newRow("missing AutoSaveWorkspace reads false")
            << true << QByteArray(R"({"Language":"English","AutoCheckUpdate":true})")
            << "English" << "" << 0 << 0 << 1 << true << 2 << true << false;
        QTest::newRow("missing AutoCheckUpdate is added as true, unknown key kept")
            << true << QByteArray(R"({"Language":"English","Extra":42})")
            << "English" << "" << 0 << 0 << 1 << true << 3 << false << false;
        QTest::newRow("wrong types give empty and false")
            << true << QByteArray(R"({"Language":5,"FollowSystem":"yes","LastWorkspaceOpened_Halcor":[1],"AutoCheckUpdate":true})")
            << "" << "" << 0 << 0 << 1 << true << 4 << true << false;
        QTest::newRow("top-level array: unreadable, defaults stay, file left as it is")
            << true << QByteArray(R"([1,2,3])")
            << "English" << "Default" << 1 << 1 << 1 << true << -1 << true << false;
        QTest::newRow("larger than a settings file can be: not read, defaults stay")
            << true << oversizeDocument()
            << "English" << "Default" << 1 << 1 << 1 << true << -1 << true << false;
        QTest::newRow("parse error: defaults stay, file left as it is")
            << true << QByteArray(R"({"Language": )")
            << "English" << "Default" << 1 << 1 << 1 << true << -1 << true << false;
    }

    void startUp()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        const QString path = settingsFilePath();
        if (exists)
            writeFile(path, content);

        loadOrCreateSettingsFile();

        QFETCH(QString, language);
        QFETCH(QString, lastHalcor);
        QFETCH(int, followSystem);
        QFETCH(int, autoSave);
        QFETCH(int, autoCheck);
        QFETCH(bool, wsIsCwd);
        QCOMPARE(gSystemSetting.Language, language);
        QCOMPARE(gSystemSetting.LastWorkspaceOpened_Halcor, lastHalcor);
        QCOMPARE(int(gSystemSetting.FollowSystem), followSystem);
        QCOMPARE(int(gSystemSetting.AutoSaveWorkspace), autoSave);
        QCOMPARE(int(gSystemSetting.AutoCheckUpdate), autoCheck);
        if (wsIsCwd)
            QCOMPARE(WS_DATA_PATH, QDir::currentPath());
        else
            QCOMPARE(WS_DATA_PATH, QStringLiteral("/data/ws"));

        QFETCH(int, fileKeys);
        QFETCH(bool, fileUnchanged);
        QFETCH(bool, backup);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        if (fileUnchanged)
            QCOMPARE(after, content);
        if (fileKeys >= 0) {
            const QJsonObject obj = QJsonDocument::fromJson(after).object();
            QCOMPARE(obj.size(), fileKeys);
            if (!exists) {
                QCOMPARE(obj.value("FollowSystem").toBool(), true);
                QCOMPARE(obj.value("CompanyName").toString(), QStringLiteral("Vexlora"));
                QCOMPARE(obj.value("WS_DATA_PATH").toString(), QDir::currentPath());
                QCOMPARE(obj.value("LastWorkspaceOpened_Fennic").toString(), QStringLiteral("Default"));
            }
            if (content.contains("Extra"))
                QCOMPARE(obj.value("Extra").toInt(), 42);
            if (!fileUnchanged)
                QCOMPARE(obj.value("AutoCheckUpdate").toBool(), true);
        }
        QCOMPARE(QFile::exists(path + ".bak"), backup);
        if (backup) {
            QFile b(path + ".bak");
            QVERIFY(b.open(QIODevice::ReadOnly));
            QCOMPARE(b.readAll(), content);
        }
    }

    void keyWriter_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("keysAfter");
        QTest::addColumn<bool>("backup");

        QTest::newRow("no file: nothing written") << false << QByteArray() << false << QStringList() << false;
        QTest::newRow("other keys, unknown ones included, survive")
            << true << QByteArray(R"({"Language":"English","Mystery":{"a":1}})") << true
            << QStringList{"Language", "LastWorkspaceOpened_Bravik", "Mystery"} << false;
        QTest::newRow("old value replaced")
            << true << QByteArray(R"({"LastWorkspaceOpened_Bravik":"Old"})") << true
            << QStringList{"LastWorkspaceOpened_Bravik"} << false;
        QTest::newRow("unparsable file is backed up and replaced by the settings in use")
            << true << QByteArray("{ not json") << true << allKeys() << true;
    }

    void keyWriter()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        const QString path = settingsFilePath();
        if (exists)
            writeFile(path, content);

        QFETCH(bool, written);
        QCOMPARE(writeSettingsKey(QStringLiteral("LastWorkspaceOpened_Bravik"), QStringLiteral("Show")), written);

        QFETCH(QStringList, keysAfter);
        QFETCH(bool, backup);
        QCOMPARE(QFile::exists(path), exists);
        if (exists) {
            const QJsonObject obj = readFileObject(path);
            QStringList keys = obj.keys();
            keys.sort();
            QCOMPARE(keys, keysAfter);
            QCOMPARE(obj.value("LastWorkspaceOpened_Bravik").toString(), QStringLiteral("Show"));
            if (content.contains("Mystery"))
                QCOMPARE(obj.value("Mystery").toObject().value("a").toInt(), 1);
        }
        QCOMPARE(QFile::exists(path + ".bak"), backup);
        if (backup)
            QCOMPARE(readFileBytes(path + ".bak"), content);
    }

    // An unreadable settings file (garbage, a typo, the wrong shape, far too
    // large) is replaced at exit, when the consoles write their last-opened
    // names, by every setting the program ran with; the user's file is kept
    // byte for byte. The next start then behaves like the first one.
    void unreadableFileRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage with CR LF line ends") << QByteArray("\x01\xff garbage\r\nmore\r\n\r\n");
        QTest::newRow("hand edit with a typo, CR LF")
            << QByteArray("{\r\n  \"Language\": \"English\",\r\n  \"AutoSaveWorkspace\": tru\r\n}\r\n");
        QTest::newRow("array") << QByteArray("[{\"AutoSaveWorkspace\": false}]\r\n");
        QTest::newRow("too large") << oversizeDocument();
    }

    void unreadableFileRoundTrip()
    {
        QFETCH(QByteArray, content);
        const QString path = settingsFilePath();
        writeFile(path, content);

        loadOrCreateSettingsFile();
        QCOMPARE(int(gSystemSetting.AutoSaveWorkspace), 1);
        // What the consoles write at exit.
        const QStringList lastOpened = {"LastWorkspaceOpened", "LastWorkspaceOpened_Gorvan",
                                        "LastWorkspaceOpened_Bravik", "LastWorkspaceOpened_Fennic",
                                        "LastWorkspaceOpened_Halcor"};
        for (const QString &key : lastOpened)
            QVERIFY(writeLastWorkspaceOpenedKey(key, QStringLiteral("Live ") + key));

        QCOMPARE(readFileBytes(path + ".bak"), content);
        QJsonObject obj = readFileObject(path);
        QStringList keys = obj.keys();
        keys.sort();
        QCOMPARE(keys, allKeys());
        QCOMPARE(obj.value("AutoSaveWorkspace").toBool(), true);

        // The second start.
        gSystemSetting = SystemSettingData();
        WS_DATA_PATH.clear();
        loadOrCreateSettingsFile();
        QCOMPARE(int(gSystemSetting.AutoSaveWorkspace), 1);
        QCOMPARE(int(gSystemSetting.FollowSystem), 1);
        QCOMPARE(int(gSystemSetting.SelfStart), 1);
        QCOMPARE(int(gSystemSetting.AutoCheckUpdate), 1);
        QCOMPARE(gSystemSetting.Language, QStringLiteral("English"));
        QCOMPARE(gSystemSetting.InterfaceSize, QStringLiteral("100%"));
        QCOMPARE(WS_DATA_PATH, QDir::currentPath());
        QCOMPARE(gSystemSetting.LastWorkspaceOpened_Fennic, QStringLiteral("Live LastWorkspaceOpened_Fennic"));
        // Readable now: a further write keeps every key and makes no new backup.
        QVERIFY(QFile::remove(path + ".bak"));
        QVERIFY(writeLastWorkspaceOpenedKey(lastOpened.first(), QStringLiteral("Again")));
        QVERIFY(!QFile::exists(path + ".bak"));
        keys = readFileObject(path).keys();
        keys.sort();
        QCOMPARE(keys, allKeys());
    }

    // A disk that fills up during a write must leave the old file whole and
    // report the failure (the writer retries, then gives up).
    void keyWriterShortWriteKeepsOldFile()
    {
        const QByteArray old = QByteArray("{\"Language\":\"English\",\"Padding\":\"")
                               + QByteArray(200, 'x') + QByteArray("\"}");
        writeFile(settingsFilePath(), old);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = writeSettingsKey(QStringLiteral("LastWorkspaceOpened_Bravik"), QStringLiteral("New"));
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!written);
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }

    void namedWritersUseTheirFields()
    {
        writeFile(settingsFilePath(), "{}");
        gSystemSetting.LastWorkspaceOpened = QStringLiteral("Dalvo set");
        gSystemSetting.AutoCheckUpdate = 0;
        QVERIFY(writeLastWorkspaceOpened());
        QVERIFY(writeAutoCheckUpdate());
        const QJsonObject obj = readFileObject(settingsFilePath());
        QCOMPARE(obj.value("LastWorkspaceOpened").toString(), QStringLiteral("Dalvo set"));
        QCOMPARE(obj.value("AutoCheckUpdate").toBool(true), false);
    }

    // Something other than a regular file in the settings file's place is
    // neither opened (a pipe would block the open for ever, a device may act
    // on being opened) nor replaced. The devices are private nodes in the
    // test's folder, so that every open of them is recorded and a writer
    // that wrongly went through the link would replace only them.
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");   // "pipe", "directory", or "link:" and the node it leads to
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a null device") << "link:null";
        QTest::newRow("link to an endless device") << "link:zero";
        QTest::newRow("link to a named pipe") << "link:pipe";
        QTest::newRow("directory") << "directory";
    }

    void notARegularFile()
    {
        QFETCH(QString, kind);
        const QString path = settingsFilePath();
        const bool isLink = kind.startsWith("link:");
        QString watched = path;
        PrivateNode node = PrivateNode::Pipe;
        if (isLink) {
            const QString target = kind.mid(5);
            node = target == "null" ? PrivateNode::NullDevice
                   : target == "zero" ? PrivateNode::ZeroDevice
                                      : PrivateNode::Pipe;
            watched = m_dir->filePath("node");
            if (!makePrivateNode(node, watched))
                QSKIP("no device node can be made here");
            QVERIFY(QFile::link(watched, path));
        } else if (kind == "pipe") {
            QVERIFY(makePrivateNode(PrivateNode::Pipe, path));
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        // Every open of the pipe, the device or the directory is recorded.
        const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watcher >= 0);
        const auto closeWatcher = qScopeGuard([watcher] { ::close(watcher); });
        QVERIFY(::inotify_add_watch(watcher, QFile::encodeName(watched).constData(), IN_OPEN) >= 0);

        loadOrCreateSettingsFile();
        QCOMPARE(gSystemSetting.Language, QStringLiteral("English"));
        QVERIFY(!writeSettingsKey(QStringLiteral("Language"), QStringLiteral("简体中文")));
        SystemSettingData edit = gSystemSetting;
        QCOMPARE(writeEditedSettings(edit, workspaceRoot()), EditedSettingsWrite::Unreadable);
        char events[4096];
        QCOMPARE(::read(watcher, events, sizeof events), ssize_t(-1));
        QCOMPARE(errno, EAGAIN);
        const QFileInfo after(path);
        QVERIFY(!after.isFile());
        QCOMPARE(after.isSymLink(), isLink);
        QCOMPARE(after.isDir(), kind == "directory");
        if (isLink) {
            QCOMPARE(after.symLinkTarget(), watched);
            QVERIFY(isPrivateNode(node, watched));
        }
        QVERIFY(!QFile::exists(path + ".bak"));
    }

    // The key writers and the settings page's writer read no more of the
    // file than a settings file can hold. A file far larger (sparse: it
    // takes no disk) is kept by renaming it, the very same file with the
    // same bytes, and replaced by the settings in use. When it cannot be
    // kept (a folder that is not empty has the backup's name; as root,
    // permission bits would not stop the rename), it stays where it was and
    // nothing is written. Something that is no file at all (here a directory
    // in the file's place) is left alone before any backup is tried. A good
    // file keeps its keys and gets no backup.
    void writersReadNoMoreThanTheCap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keyWritten");
        QTest::addColumn<int>("edited");   // EditedSettingsWrite
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("backupTaken");   // a folder holding a file has the backup's name
        QTest::newRow("sparse file of 3 GiB")
            << "sparse" << true << int(EditedSettingsWrite::Unreadable) << true << false;
        QTest::newRow("unreadable") << "directory" << false << int(EditedSettingsWrite::Unreadable) << false << false;
        QTest::newRow("sparse file that cannot be kept")
            << "sparse" << false << int(EditedSettingsWrite::Unreadable) << false << true;
        QTest::newRow("good file") << "good" << true << int(EditedSettingsWrite::Written) << false << false;
    }

    void writersReadNoMoreThanTheCap()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keyWritten);
        QFETCH(int, edited);
        QFETCH(bool, kept);
        QFETCH(bool, backupTaken);
        const QString path = settingsFilePath();
        const QString backupPath = path + ".bak";
        if (backupTaken) {
            QVERIFY(QDir().mkdir(backupPath));
            writeFile(backupPath + "/older", "older");
        }
        const QByteArray head = "{\"Language\":\"简体中文\",\"Mystery\":1,\"Padding\":\"";
        const QByteArray tail = "\"}";
        const qint64 sparseSize = qint64(3) << 30;
        if (kind == "directory") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "good") {
            writeFile(path, head + tail);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(head), qint64(head.size()));
            QVERIFY(f.resize(sparseSize - tail.size()));
            QVERIFY(f.seek(sparseSize - tail.size()));
            QCOMPARE(f.write(tail), qint64(tail.size()));
        }
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

        loadOrCreateSettingsFile();
        QCOMPARE(gSystemSetting.Language, kind == "good" ? QStringLiteral("简体中文") : QStringLiteral("English"));
        gSystemSetting.Language = QStringLiteral("English");
        QCOMPARE(int(writeEditedSettings(gSystemSetting, workspaceRoot())), edited);
        QCOMPARE(writeSettingsKey(QStringLiteral("LastWorkspaceOpened_Gorvan"), QStringLiteral("Live")), keyWritten);

        QCOMPARE(QFileInfo(backupPath).isFile(), kept);
        if (kept || backupTaken) {
            // The same file, not a copy: same inode, size and bytes at both
            // ends; kept as the backup, or left where it was.
            const QString original = kept ? backupPath : path;
            struct stat after {};
            QCOMPARE(::stat(QFile::encodeName(original).constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(qint64(after.st_size), sparseSize);
            QFile f(original);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.read(head.size()), head);
            QVERIFY(f.seek(sparseSize - tail.size()));
            QCOMPARE(f.read(tail.size()), tail);
        }
        if (kind == "directory") {
            QVERIFY(QFileInfo(path).isDir());
            return;
        }
        if (backupTaken) {
            QCOMPARE(readFileBytes(backupPath + "/older"), QByteArray("older"));
            return;
        }
        const QJsonObject obj = readFileObject(path);
        QCOMPARE(obj.value("LastWorkspaceOpened_Gorvan").toString(), QStringLiteral("Live"));
        QCOMPARE(obj.value("Language").toString(), QStringLiteral("English"));
        if (kind == "good") {
            QCOMPARE(obj.value("Mystery").toInt(), 1);
        } else {
            QStringList keys = obj.keys();
            keys.sort();
            QCOMPARE(keys, allKeys());
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
