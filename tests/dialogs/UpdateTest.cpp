// Update downloads: archive unpacking, progress texts, the manifest request
// against a loopback server (plain and TLS), and the update page's downloads.

#include "CountingFlasher.h"
#include "LoopbackHttpServer.h"
#include "TestZip.h"

#include "app/Globals.h"
#include "app/ProgramHelpers.h"
#include "app/SettingsFile.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/FirmwareFlasher.h"
#include "dialogs/SYSTEMSETTING.h"
#include "dialogs/UpdateArchive.h"
#include "dialogs/UpdateManifest.h"
#include "platform/ExternalLauncher.h"
#include "platform/UpdateServer.h"
#include "tests/support/PrivateNode.h"
#include "tests/support/ProcessBounds.h"
#include "tests/support/TestDirectory.h"
#include "workspace/WorkspaceModelInfo.h"
#include "workspace/WorkspaceStorage.h"

#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lists every file below dir, hidden and system ones included, as paths relative to dir.
// Directories themselves are not listed, so a refused unpack that left only empty folders still
// shows up as an empty list. The result is sorted so that comparisons do not depend on the order
// the iterator visits entries.
QStringList filesBelow(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A directory tree as "name" -> content, with "name/" -> "" for each
// directory and "name" -> "<link>" for each symbolic link.
using Tree = QMap<QString, QByteArray>;

// Records every entry below dir, directories and links included, so two snapshots taken before and
// after an operation show any change in content, kind or layout. Without
// QDirIterator::FollowSymlinks the walk does not descend through a linked directory, so whatever
// lies behind a link is not part of the tree.
Tree treeOf(const QString &dir)
{
    Tree out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(dir).relativeFilePath(path);
        // The link check must come first because QFileInfo::isDir follows links. Otherwise a link
        // to a directory would be recorded as a plain directory.
        if (it.fileInfo().isSymLink()) {
            out.insert(name, "<link>");
        } else if (it.fileInfo().isDir()) {
            out.insert(name + '/', QByteArray());
        } else {
            QFile f(path);
            // A file that cannot be opened is recorded as "<unreadable>" rather than as empty
            // content. A comparison then fails visibly instead of matching an empty file.
            out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return out;
}

// Builds a manifest body with a single "Ostra_Series" object, with the keys spelled as they stand.
// %1 to %3 take the arguments in order. For example, manifest("V1.14", "V1.09") offers program
// V1.14 and Gorvan firmware V1.09, with an empty firmware URL.
QByteArray manifest(const QString &latest, const QString &gorvanFirmware, const QString &gorvanUrl = QString())
{
    return QStringLiteral(R"({"Ostra_Series":{"LatestVerison":"%1","Url":"","HardwareFirmwareVersion_Gorvan":"%2",)"
                          R"("FirmwareUrl_Gorvan":"%3"}})")
        .arg(latest, gorvanFirmware, gorvanUrl)
        .toUtf8();
}

// Looks a label up by object name. A missing label yields "<missing name>", so a QCOMPARE reports
// which label was absent instead of dereferencing null.
QString labelText(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Every message logged while it lives.
class LogCapture
{
public:
    // Clears what an earlier capture left and installs record, keeping the previous handler for
    // the destructor. lines() is one shared static list and the handler is process-wide, so only
    // one capture should live at a time.
    LogCapture() { lines().clear(); m_previous = qInstallMessageHandler(record); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // The list is a function-local static because record is a plain function pointer with no
    // object to reach.
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }
    // Whether one line holds both texts.
    bool has(const QString &a, const QString &b) const
    {
        // Both texts must sit in the same line. For example, "symbolic link" and the download
        // directory's path must appear together in one logged message.
        for (const QString &line : lines()) {
            if (line.contains(a) && line.contains(b))
                return true;
        }
        return false;
    }

private:
    // The message type and context are dropped; only the text is kept for has().
    static void record(QtMsgType, const QMessageLogContext &, const QString &message) { lines() << message; }
    QtMessageHandler m_previous;
};

} // namespace

// Test slots run in declaration order, each data row after cleanup() of the one before. Shared
// state lives in the globals, in the UpdateManifest statics and in the working directory m_dir.
class UpdateTest : public QObject
{
    Q_OBJECT

private:
    // The idle transfer time-out installed in initTestCase and put back by cleanup. It is short so
    // the "stall" manifest row fails quickly.
    static constexpr int kTransferTimeoutMs = 800;
    // Becomes the process's working directory in initTestCase. The "UpdateProgram" folder, the
    // certificates and ext.cnf all live here.
    QTemporaryDir m_dir;
    // These stay empty until the first tls row creates the certificates; an empty m_certFile means
    // they have not been made yet.
    QString m_caFile, m_keyFile, m_certFile;

    // Runs openssl three times in m_dir. It makes a self-signed CA, then a key and signing request
    // for CN=localhost, then signs that request with the CA, adding the subjectAltName from
    // ext.cnf. The server certificate therefore matches both localhost and 127.0.0.1. The && chain
    // stops at the first failing step.
    bool makeCertificates()
    {
        auto run = [this](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(m_dir.path());
            p.start(QStringLiteral("openssl"), args);
            // A process that fails to start, outlives the bounded wait or exits non-zero counts as
            // a failure.
            return p.waitForFinished(bound(30000)) && p.exitCode() == 0;
        };
        // ext.cnf has to exist before the third command, which reads it through -extfile.
        writeTestFile(m_dir.filePath("ext.cnf"), "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        return run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt", "-days",
                    "2", "-subj", "/CN=Pultrane Test CA"})
            && run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                    "/CN=localhost"})
            && run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                    "-out", "srv.crt", "-days", "2", "-extfile", "ext.cnf"});
    }

    // A settings page that checks against the given server; returns when the reply was handled.
    bool runCheck(SYSTEMSETTING &page, LoopbackHttpServer &server)
    {
        // The base-URL override is set before the click so that the check's request goes to this
        // loopback server.
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        auto *manager = page.findChild<QNetworkAccessManager *>();
        // QNetworkAccessManager::finished is emitted for every reply that ends, aborted or failed
        // ones included. It therefore marks "handled" for each manifest row.
        QSignalSpy finished(manager, &QNetworkAccessManager::finished);
        page.on_pushButton_check_clicked();
        // Generous for a loaded machine, yet well below the idle time-out of
        // the answers that must be ended by the cap or the deadline.
        return finished.wait(30000) || finished.count() > 0;
    }

    // One row of nothingWrittenThroughLinks: the download folder is a link
    // to a folder of the user's.
    void downloadIntoLinkedFolder(const QString &what, const LogCapture &log)
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // QFile::link below fails if this path already exists, so the directory must be absent on
        // entry; cleanup() removes it after each row.
        const QString downloadDir = updateDownloadDirectory();
        // The user's folder: a file, one named like the archive's image,
        // and a subfolder with a file.
        const QString mine = scratch.filePath("mine");
        QVERIFY(QDir().mkpath(mine + "/sub"));
        QVERIFY(writeTestFile(mine + "/keep.txt", "mine"));
        QVERIFY(writeTestFile(mine + "/Gorvan_V1.09.bin", "my own image"));
        QVERIFY(writeTestFile(mine + "/sub/inner.txt", "inner"));
        // A snapshot of the user's folder, compared with the folder at the end of every branch.
        const Tree before = treeOf(mine);
        QVERIFY(QFile::link(mine, downloadDir));
        // A firmware image, or a program package without an installer.
        const QByteArray archive =
            buildTestZip({{what == "program" ? "notes.txt" : "Gorvan_V1.09.bin", "IMAGE"}});
        LoopbackHttpServer server;
        QVERIFY(server.start());
        // The route keeps the blank percent-escaped, the same as the URL handed to the page below.
        server.route("/fw/Gorvan%20fw.zip", {200, archive, {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        int flashes = 0;
        // The firmware branch expects exactly one flash.
        installCountingFlasher(flashes);
        gSystemSetting.CurrentModel = "Gorvan";
        CHECKUPDATA page;
        // The firmware and program flows run to their final texts through the linked folder. The
        // checks after the branches require that the user's folder stayed as it was and that the
        // refusal was logged.
        if (what == "firmware") {
            page.showFirmwareUpdatable("V1.05", "V1.09");
            page.setFirmwareUrl(server.baseUrl() + "/fw/Gorvan%20fw.zip");
            page.setManualLayout();
            page.show();
            page.findChild<QPushButton *>("pushButton_FirmwareUpdate")->click();
            QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "label_UpFirmwareProgress"),
                                      QStringLiteral("Device automatically restarting"), bound(10000));
            QCOMPARE(flashes, 1);
        } else if (what == "program") {
            page.showSoftwareUpdatable("V1.13", "V1.14");
            page.setSoftwareUrl(server.baseUrl() + "/fw/Gorvan%20fw.zip");
            page.show();
            page.findChild<QPushButton *>("pushButton_Update")->click();
            QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "label_UpVersion"),
                                      QStringLiteral("The update package holds no installer"), bound(10000));
        } else if (what == "unpack") {
            // The unpack row calls unzipArchive straight into the linked directory. It expects a
            // refusal whose error text names the symbolic link, with the link left in place.
            const QString zipPath = scratch.filePath("in.zip");
            QVERIFY(writeTestFile(zipPath, archive));
            QString error;
            QVERIFY(!unzipArchive(zipPath, downloadDir, UnzipLimits(), &error));
            QVERIFY(error.contains("symbolic link"));
        } else {
            // Removing the linked download folder must succeed by deleting the link itself.
            // Afterwards nothing remains at the path, neither the link nor a directory.
            QVERIFY(removeDirectoryRecursively(downloadDir));
            QVERIFY(!QFileInfo(downloadDir).isSymLink() && !QFileInfo::exists(downloadDir));
        }
        QCOMPARE(treeOf(mine), before);
        // Only the unpack row leaves the link behind. The firmware and program flows and the
        // removal are expected to have taken the link away.
        QCOMPARE(QFileInfo(downloadDir).isSymLink(), what == "unpack");
        // The unpack row reports through its error string; every other row must log a line naming
        // both "symbolic link" and the download directory.
        if (what != "unpack")
            QVERIFY(log.has("symbolic link", downloadDir));
    }

private slots:
    void initTestCase()
    {
        // The test runs inside m_dir so that relative paths such as "UpdateProgram" land in the
        // temporary directory.
        QVERIFY(enterTestDirectory(m_dir));
        // The global settings start from defaults with English texts, which the label comparisons
        // below rely on.
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        // The short idle time-out makes the "stall" manifest row fail quickly.
        UpdateManifest::transferTimeoutMs = kTransferTimeoutMs;
        // Test archives are small; one row serves a larger one.
        UpdateManifest::maxArchiveBytes = 64 * 1024;
    }

    void cleanup()
    {
        // The drivers and launchers are reset to empty after each row. This stops a later row from
        // calling lambdas that captured this row's locals, which no longer exist.
        FirmwareFlasher::setDriver({});
        FirmwareImageChooser::setChooser({});
        ExternalLauncher::setInstallerStarter({});
        // A link is removed as a link: never emptied through.
        if (QFileInfo(m_dir.filePath("UpdateProgram")).isSymLink())
            QFile::remove(m_dir.filePath("UpdateProgram"));
        QDir(m_dir.filePath("UpdateProgram")).removeRecursively();
        // manifestCheck changes both timeouts per row; they are put back here so later slots see
        // the usual values.
        UpdateManifest::transferTimeoutMs = kTransferTimeoutMs;
        UpdateManifest::manifestDeadlineMs = 30000;
    }

    // Units step by 1024 and are printed with two decimals. For example, 1023 stays "1023.00
    // Bytes", 1536 / 1024 gives "1.50 KB", and 3 × 1073741824 gives "3.00 GB". A negative count is
    // shown as zero.
    void texts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::newRow("1023") << qint64(1023) << "1023.00 Bytes" << "1023.00 Bytes/s";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB" << "1.00 KB/s";
        QTest::newRow("1536") << qint64(1536) << "1.50 KB" << "1.50 KB/s";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.00 MB" << "1.00 MB/s";
        QTest::newRow("3 GiB") << qint64(3) * 1073741824 << "3.00 GB" << "3.00 GB/s";
        QTest::newRow("0") << qint64(0) << "0.00 Bytes" << "0.00 Bytes/s";
        QTest::newRow("negative") << qint64(-5) << "0.00 Bytes" << "0.00 Bytes/s";
    }

    void texts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, size);
        QFETCH(QString, speed);
        QCOMPARE(sizeText(bytes), size);
        // speedText takes a double of bytes per second and must give the same figure as sizeText
        // with "/s" appended.
        QCOMPARE(speedText(double(bytes)), speed);
    }

    // Each row runs with maxEntries 10 and maxTotalBytes 4096, which unzip() sets. On success,
    // written lists only files: directory entries such as "docs/" add nothing of their own.
    void unzip_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("written");
        const TestZipEntry good{"Gorvan_V1.09.bin", "IMAGE"};
        QTest::newRow("good archive unpacks")
            << buildTestZip({good, {"docs/", ""}, {"docs/readme.txt", "hi"}}) << true
            << QStringList{"Gorvan_V1.09.bin", "docs/readme.txt"};
        QTest::newRow("path escape") << buildTestZip({good, {"../escape.bin", "X"}}) << false << QStringList{};
        // Only after ".." is resolved does this path climb one level above the destination.
        QTest::newRow("escape after cleaning")
            << buildTestZip({good, {"docs/../../escape.bin", "X"}}) << false << QStringList{};
        QTest::newRow("absolute path") << buildTestZip({good, {"/tmp/abs.bin", "X"}}) << false << QStringList{};
        QTest::newRow("drive letter") << buildTestZip({good, {"C:/evil.bin", "X"}}) << false << QStringList{};
        QTest::newRow("backslash escape") << buildTestZip({good, {"..\\escape.bin", "X"}}) << false << QStringList{};
        // The third field marks the entry as a symbolic link, here with an absolute target.
        QTest::newRow("symbolic link") << buildTestZip({good, {"link", "/etc/passwd", true}}) << false
                                       << QStringList{};
        QTest::newRow("control character in a name")
            << buildTestZip({good, {"docs/line\nbreak.bin", "X"}}) << false << QStringList{};
        QTest::newRow("escape sequence in a name")
            << buildTestZip({good, {"\x1b[2Jclear.bin", "X"}}) << false << QStringList{};
        QTest::newRow("DEL in a name") << buildTestZip({good, {"rub\x7fout.bin", "X"}}) << false << QStringList{};
        // Names are UTF-8: a C1 control, a format character and a line
        // separator are two or three bytes there.
        QTest::newRow("8-bit escape introducer U+009B in a name")
            << buildTestZip({good, {"\xc2\x9b" "2Jclear.bin", "X"}}) << false << QStringList{};
        QTest::newRow("next line U+0085 in a name")
            << buildTestZip({good, {"next\xc2\x85line.bin", "X"}}) << false << QStringList{};
        QTest::newRow("right-to-left override U+202E in a name")
            << buildTestZip({good, {"firmware\xe2\x80\xaenib.exe", "X"}}) << false << QStringList{};
        QTest::newRow("line separator U+2028 in a name")
            << buildTestZip({good, {"line\xe2\x80\xa8separator.bin", "X"}}) << false << QStringList{};
        QTest::newRow("other characters beyond ASCII unpack")
            << buildTestZip({good, {"固件_é.bin", "X"}}) << true << QStringList{"Gorvan_V1.09.bin", "固件_é.bin"};
        QTest::newRow("not a zip") << QByteArray("this is no archive at all, just text") << false << QStringList{};
        QTest::newRow("empty archive") << buildTestZip({}) << false << QStringList{};
        QTest::newRow("only directories") << buildTestZip({{"dir/", ""}}) << false << QStringList{};
        // The 5000 bytes of big.bin exceed the 4096-byte total on their own.
        QTest::newRow("oversize") << buildTestZip({good, {"big.bin", QByteArray(5000, 'z')}}) << false
                                  << QStringList{};
        // Twenty entries are twice the maxEntries of 10.
        QVector<TestZipEntry> many;
        for (int i = 0; i < 20; ++i)
            many.append({QByteArray("f") + QByteArray::number(i), "x"});
        QTest::newRow("too many entries") << buildTestZip(many) << false << QStringList{};
        // Deflated entries, inflated in blocks: the bytes written count, not
        // the sizes the archive declares.
        const QByteArray zeros(1 << 20, '\0');
        QTest::newRow("deflated archive unpacks")
            << buildTestZip({{"docs/a.bin", QByteArray(3000, 'a'), false, true}}) << true << QStringList{"docs/a.bin"};
        QTest::newRow("honest sizes past the cap") << buildTestZip({{"zeros.bin", zeros, false, true}}) << false
                                                   << QStringList{};
        // The fifth field is the declared size. This entry declares 100 bytes but inflates to a
        // mebibyte, so the cap has to be enforced on inflated bytes, not on the declared figure.
        QTest::newRow("inflates past its declared size")
            << buildTestZip({{"docs/zeros.bin", zeros, false, true, 100}}) << false << QStringList{};
        // 5 bytes of good plus a declared 4000 stays under 4096. The real inflation goes far past
        // it after good is already written, and that written file must not remain.
        QTest::newRow("lying entry after a written one")
            << buildTestZip({good, {"docs/zeros.bin", zeros, false, true, 4000}}) << false << QStringList{};
        // An entry that inflates to fewer bytes than it declares is refused as well.
        QTest::newRow("ends short of its declared size")
            << buildTestZip({{"short.bin", QByteArray(100, 's'), false, true, 200}}) << false << QStringList{};
    }

    void unzip()
    {
        QFETCH(QByteArray, archive);
        QFETCH(bool, ok);
        QFETCH(QStringList, written);
        QTemporaryDir work;
        const QString zipPath = work.filePath("in.zip");
        QVERIFY(writeTestFile(zipPath, archive));
        // The destination sits two levels below directories that do not exist yet, so the check at
        // the end can see whether a refusal removes the parents it created.
        const QString dest = work.filePath("a/b/dest");
        UnzipLimits limits;
        limits.maxEntries = 10;
        limits.maxTotalBytes = 4096;
        QString error;
        QCOMPARE(unzipArchive(zipPath, dest, limits, &error), ok);
        QCOMPARE(filesBelow(dest), written);
        // Nothing beside the archive and the destination tree appeared.
        QStringList outside = filesBelow(work.path()).filter(QRegularExpression("^(?!a/b/dest/)"));
        QCOMPARE(outside, QStringList{"in.zip"});
        // The error goes to the log: a name in it is escaped.
        QVERIFY2(!error.contains(QRegularExpression("[\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}]")), qPrintable(error));
        if (ok) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY(!error.isEmpty());
            // A refusal leaves nothing, not even the directories it made.
            QVERIFY2(!QFileInfo::exists(work.filePath("a")), qPrintable(error));
        }
    }

    // Unpacking over a destination that already holds files: a refused
    // archive leaves every file and directory as it was; an accepted one
    // replaces only what it names.
    void unzipOverExisting_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Tree>("after");   // the destination afterwards; empty: as before
        // The destination holds a.txt ("old content"), a directory b.txt and
        // a link to a directory outside.
        const QByteArray zeros(1 << 20, '\0');
        // a.txt is replaced first, then the file b.txt collides with an existing directory. The
        // expected tree is the old one, so a.txt's old content must be back as well.
        QTest::newRow("file over a directory, after a file it replaces")
            << buildTestZip({{"a.txt", "new"}, {"b.txt", "file"}}) << false << Tree{};
        // a.txt/d.bin needs a.txt to be a directory, but it is an existing file.
        QTest::newRow("directory over a file")
            << buildTestZip({{"c.bin", "C"}, {"a.txt/d.bin", "D"}}) << false << Tree{};
        // link/evil.bin would land in the "outside" folder through the link; the last check of
        // unzipOverExisting requires that folder to stay empty.
        QTest::newRow("file through the link")
            << buildTestZip({{"a.txt", "new"}, {"link/evil.bin", "X"}}) << false << Tree{};
        QTest::newRow("escape, refused before anything is written")
            << buildTestZip({{"a.txt", "new"}, {"../escape.bin", "X"}}) << false << Tree{};
        QTest::newRow("entry inflating past its size after one that replaces a file")
            << buildTestZip({{"a.txt", "new"}, {"z/zeros.bin", zeros, false, true, 100}}) << false << Tree{};
        // Expected result: a.txt is replaced, b.txt keeps inner.txt and gains more.txt, c/ is
        // created and the link stays a link. Nothing outside the archive's names is touched.
        QTest::newRow("good archive lands beside what stays")
            << buildTestZip({{"a.txt", "new"}, {"b.txt/", ""}, {"b.txt/more.txt", "more"}, {"c/d.bin", "D"}}) << true
            << Tree{{"a.txt", "new"}, {"b.txt/", ""},   {"b.txt/inner.txt", "inner"}, {"b.txt/more.txt", "more"},
                    {"c/", ""},       {"c/d.bin", "D"}, {"link", "<link>"}};
    }

    void unzipOverExisting()
    {
        QFETCH(QByteArray, archive);
        QFETCH(bool, ok);
        QFETCH(Tree, after);
        QTemporaryDir work;
        const QString dest = work.filePath("dest");
        // The starting tree is a.txt holding "old content", a directory b.txt with inner.txt, and
        // "link", which points at the sibling folder "outside".
        QVERIFY(QDir().mkpath(dest + "/b.txt"));
        QVERIFY(writeTestFile(dest + "/a.txt", "old content"));
        QVERIFY(writeTestFile(dest + "/b.txt/inner.txt", "inner"));
        QVERIFY(QDir().mkpath(work.filePath("outside")));
        QVERIFY(QFile::link(work.filePath("outside"), dest + "/link"));
        const Tree before = treeOf(dest);
        const QString zipPath = work.filePath("in.zip");
        QVERIFY(writeTestFile(zipPath, archive));
        UnzipLimits limits;
        // maxEntries keeps its default; only the total is lowered so the 1 MiB inflation row is
        // refused.
        limits.maxTotalBytes = 4096;
        QString error;
        QCOMPARE(unzipArchive(zipPath, dest, limits, &error), ok);
        // ok must hold exactly when error is empty: a success carries no message and a refusal
        // always has one.
        QVERIFY2(ok != !error.isEmpty(), qPrintable(error));
        QCOMPARE(treeOf(dest), ok ? after : before);
        // The working directories beside the destination are gone, and nothing escaped.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"dest", "in.zip", "outside"}));
        QCOMPARE(treeOf(work.filePath("outside")), Tree{});
    }

    // The name is the URL's last path segment, percent-decoded. For example, "Gorvan%20V1.09.zip"
    // becomes "Gorvan V1.09.zip". A name that decodes to nothing, to "..", to one containing a
    // backslash, or to one holding a control, format or separator character yields an empty
    // string.
    void archiveFileNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("escaped blank") << "https://h/fw/Gorvan%20V1.09.zip" << "Gorvan V1.09.zip";
        QTest::newRow("no name") << "https://h/fw/" << "";
        QTest::newRow("dot dot") << "https://h/fw/%2E%2E" << "";
        QTest::newRow("encoded backslash") << "https://h/fw/..%5Cx.zip" << "";
        QTest::newRow("encoded control character") << "https://h/fw/a%1Bb.zip" << "";
        QTest::newRow("encoded DEL") << "https://h/fw/a%7Fb.zip" << "";
        QTest::newRow("encoded 8-bit escape introducer U+009B") << "https://h/fw/a%C2%9Bb.zip" << "";
        QTest::newRow("encoded next line U+0085") << "https://h/fw/a%C2%85b.zip" << "";
        QTest::newRow("encoded right-to-left override U+202E") << "https://h/fw/fw%E2%80%AEpiz.exe" << "";
        QTest::newRow("encoded line separator U+2028") << "https://h/fw/a%E2%80%A8b.zip" << "";
        QTest::newRow("encoded characters beyond ASCII") << "https://h/fw/%E5%9B%BA%E4%BB%B6_%C3%A9.zip"
                                                         << "固件_é.zip";
    }

    void archiveFileNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(archiveFileNameOf(url), name);
    }

    // The override variable picks the update base. The default base accepts https only. A loopback
    // http base also permits loopback http. A remote http base is not taken and the default site
    // stays in force. An https base is kept with its port. The website column is what the settings
    // page's web button must open.
    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("baseOverride");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("website");
        QTest::newRow("default base, https") << "" << "https://cdn.example.com/a.zip" << true
                                             << "https://www.vexlora.com/";
        QTest::newRow("default base, http refused") << "" << "http://127.0.0.1/a.zip" << false
                                                    << "https://www.vexlora.com/";
        QTest::newRow("loopback http base allows loopback http")
            << "http://127.0.0.1:8080" << "http://127.0.0.1:9/a.zip" << true << "http://127.0.0.1:8080/";
        QTest::newRow("loopback http base, remote http refused")
            << "http://127.0.0.1:8080" << "http://192.0.2.1/a.zip" << false << "http://127.0.0.1:8080/";
        QTest::newRow("remote http base is ignored")
            << "http://192.0.2.1" << "http://192.0.2.1/a.zip" << false << "https://www.vexlora.com/";
        QTest::newRow("https base keeps its port") << "https://updates.example.com:8443" << "ftp://x/a.zip" << false
                                                   << "https://updates.example.com:8443/";
    }

    void allowedAddresses()
    {
        QFETCH(QString, baseOverride);
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QFETCH(QString, website);
        qputenv("PULTRANE_UPDATE_BASE_URL", baseOverride.toUtf8());
        QCOMPARE(UpdateServer::isAllowedUrl(QUrl(url)), allowed);
        QUrl opened;
        // The opener is swapped for a lambda that records the URL instead of opening it.
        ExternalLauncher::setUrlOpener([&](const QUrl &u) { opened = u; });
        SYSTEMSETTING page;
        page.findChild<QPushButton *>("pushButton_net")->click();
        // The opener is reset before the comparison. A failing QCOMPARE returns early, and the
        // lambda would otherwise outlive the local "opened" it writes to.
        ExternalLauncher::setUrlOpener({});
        QCOMPARE(opened.toString(), website);
    }

    // Parts compare as numbers. In "V1.9" against "V1.13", 9 < 13, so V1.9 is older even though it
    // would sort after V1.13 as text. An empty latest version never counts as newer.
    void versionComparison_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("newer");
        QTest::newRow("V1.9 is older than V1.13") << "V1.13" << "V1.9" << false;
        QTest::newRow("V1.14 is newer") << "V1.13" << "V1.14" << true;
        QTest::newRow("same") << "V1.13" << "V1.13" << false;
        QTest::newRow("V2.00 is newer") << "V1.13" << "V2.00" << true;
        QTest::newRow("empty offers nothing") << "V1.13" << "" << false;
        QTest::newRow("firmware V1.05 -> V1.09") << "V1.05" << "V1.09" << true;
    }

    void versionComparison()
    {
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QFETCH(bool, newer);
        QCOMPARE(UpdateManifest::isNewer(current, latest), newer);
    }

    // The settings page's check against a loopback server, started from the button.
    void manifestCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("location");
        // The delivery modes are: "stall" sends nothing further, "no-length" omits Content-Length,
        // "chunked" uses chunked encoding, and "trickle" sends one byte every trickleMs.
        QTest::addColumn<QString>("delivery");   // "", "stall", "no-length", "chunked", "trickle"
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<QString>("softwareStatus");
        QTest::addColumn<bool>("errorBox");
        const QString failed = "Connection failed, please try again or manually update";
        const int deadline = 30000;
        QTest::newRow("200 newer program") << 200 << manifest("V1.14", "V1.09") << QByteArray() << "" << deadline
                                           << true << "Updatable version：V1.14" << false;
        QTest::newRow("200 V1.9 is not newer") << 200 << manifest("V1.9", "") << QByteArray() << "" << deadline
                                               << true << "Currently the latest version" << false;
        QTest::newRow("404") << 404 << QByteArray("missing") << QByteArray() << "" << deadline << true << failed
                             << false;
        QTest::newRow("redirect to http elsewhere")
            << 302 << QByteArray() << QByteArray("http://192.0.2.1/images/software_update.json") << "" << deadline
            << true << failed << false;
        QTest::newRow("stall times out") << 200 << manifest("V1.14", "") << QByteArray() << "stall" << deadline
                                         << true << failed << false;
        // A body that is not JSON shows no window but raises the error box. A JSON array (next
        // row) raises neither.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>nope</html>") << QByteArray() << "" << deadline
                                  << false << QString() << true;
        QTest::newRow("JSON but no object") << 200 << QByteArray("[1,2,3]") << QByteArray() << "" << deadline
                                            << false << QString() << false;
        // A valid manifest offering V1.14, padded far past the size cap: the
        // reply is aborted and fails, whether or not it announces its length.
        const QByteArray huge = manifest("V1.14", "V1.09") + QByteArray(24 << 20, ' ');
        QTest::newRow("body far above the cap") << 200 << huge << QByteArray() << "" << deadline << true << failed
                                                << false;
        // 200 KiB of padding without a length header must still be read whole and parsed.
        const QByteArray within = manifest("V1.14", "V1.09") + QByteArray(200 * 1024, ' ');
        QTest::newRow("body just within the cap, no length") << 200 << within << QByteArray() << "no-length"
                                                             << deadline << true << "Updatable version：V1.14" << false;
        QTest::newRow("body far above the cap, no length")
            << 200 << huge << QByteArray() << "no-length" << deadline << true << failed << false;
        QTest::newRow("body far above the cap, chunked")
            << 200 << huge << QByteArray() << "chunked" << deadline << true << failed << false;
        // One byte every 50 ms never leaves the connection idle; the manifest
        // would be whole only after a minute, later than runCheck waits.
        QTest::newRow("trickle past the deadline")
            << 200 << manifest("V1.14", "V1.09") + QByteArray(1200, ' ') << QByteArray() << "trickle" << 500 << true
            << failed << false;
    }

    // Each row serves one answer on the manifest route, runs the page's check through runCheck,
    // and compares the request, the window, the labels and the error box.
    void manifestCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, location);
        QFETCH(QString, delivery);
        QFETCH(int, deadlineMs);
        LoopbackHttpServer server;
        QVERIFY(server.start());
        // The fields given here are status, body and Location; the delivery flags are set one by
        // one below.
        LoopbackHttpServer::Response response{status, body, location};
        response.stall = delivery == "stall";
        response.noLength = delivery == "no-length";
        response.chunked = delivery == "chunked";
        // At 50 ms per byte, the manifest plus 1200 padding bytes takes over a minute. The row's
        // 500 ms deadline must end it first.
        response.trickleMs = delivery == "trickle" ? 50 : 0;
        server.route("/images/software_update.json", response);
        UpdateManifest::manifestDeadlineMs = deadlineMs;
        // The idle time-out ends a stalled answer; one that keeps coming must
        // be ended by the cap or the deadline, and this one comes too late
        // for runCheck.
        UpdateManifest::transferTimeoutMs = response.stall ? kTransferTimeoutMs : 90000;
        gSystemSetting.CurrentModel = "Gorvan";
        gSystemSetting.SoftwareVersion_major = 1;
        gSystemSetting.SoftwareVersion_minor = 5;
        gSystemSetting.UpdateCheckMode = 0;
        SYSTEMSETTING page;
        QVERIFY(runCheck(page, server));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));

        QFETCH(bool, windowShown);
        QFETCH(QString, softwareStatus);
        QFETCH(bool, errorBox);
        // checkUpdate() is the page's update window. Rows with windowShown true also check its
        // version and status labels.
        QCOMPARE(page.checkUpdate()->isVisible(), windowShown);
        if (windowShown) {
            QCOMPARE(labelText(page.checkUpdate(), "label_Version"), QStringLiteral("Current version：V1.13"));
            QCOMPARE(labelText(page.checkUpdate(), "label_UpVersion"), softwareStatus);
        }
        // The error box is looked up as a child of the page; it exists only for the not-JSON row.
        QMessageBox *box = page.findChild<QMessageBox *>();
        QCOMPARE(box != nullptr, errorBox);
        if (box)
            QCOMPARE(box->text(), QStringLiteral("服务器地址错误或JSON格式错误!"));
        // A manual check leaves the check mode at 0.
        QCOMPARE(gSystemSetting.UpdateCheckMode, 0);
    }

    void automaticCheckShowsOnlyNewer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("shown");
        QTest::newRow("firmware newer") << manifest("V1.13", "V1.09", "https://x/G.zip") << true;
        QTest::newRow("nothing newer") << manifest("V1.13", "V1.05") << false;
    }

    // With check mode 1, the window appears only when the manifest offers something newer: the
    // firmware row yes, the all-older row no. The mode is reset to 0 once the check is done.
    void automaticCheckShowsOnlyNewer()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.route("/images/software_update.json", {200, body, {}, false});
        gSystemSetting.CurrentModel = "Gorvan";
        gSystemSetting.SoftwareVersion_major = 1;
        gSystemSetting.SoftwareVersion_minor = 5;
        SYSTEMSETTING page;
        // The mode is set after the page is built, so only the button-started check sees mode 1.
        gSystemSetting.UpdateCheckMode = 1;
        QVERIFY(runCheck(page, server));
        QCOMPARE(gSystemSetting.UpdateCheckMode, 0);
        QCOMPARE(page.checkUpdate()->isVisible(), shown);
        if (shown) {
            // The automatic layout shows the auto-check box and hides the manual button, and the
            // firmware URL comes from the manifest.
            QVERIFY(page.checkUpdate()->findChild<QWidget *>("checkBox_AutoCheckUpdate")->isVisible());
            QVERIFY(!page.checkUpdate()->findChild<QWidget *>("pushButton_Handmovement")->isVisible());
            QCOMPARE(page.checkUpdate()->firmwareUrl(), QStringLiteral("https://x/G.zip"));
        }
    }

    void tls_data()
    {
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<QByteArray>("redirect");
        QTest::addColumn<QString>("softwareStatus");
        QTest::newRow("trusted through the test's CA") << true << QByteArray() << "Updatable version：V1.14";
        QTest::newRow("untrusted certificate fails")
            << false << QByteArray() << "Connection failed, please try again or manually update";
        QTest::newRow("https redirect to loopback http is refused")
            << true << QByteArray("/plain") << "Connection failed, please try again or manually update";
    }

    void tls()
    {
        // Without a TLS backend in QSslSocket the rows are skipped rather than failed.
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS support");
        // The certificates are made by the first row that reaches this point and reused by later
        // rows through the member paths.
        if (m_certFile.isEmpty()) {
            QVERIFY2(makeCertificates(), "openssl could not make the test certificates");
            m_caFile = m_dir.filePath("ca.crt");
            m_keyFile = m_dir.filePath("srv.key");
            m_certFile = m_dir.filePath("srv.crt");
        }
        QFETCH(bool, trustCa);
        QFETCH(QByteArray, redirect);
        QFETCH(QString, softwareStatus);

        QFile keyFile(m_keyFile), certFile(m_certFile);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
        LoopbackHttpServer server;
        server.setTls(QSslKey(&keyFile, QSsl::Rsa), QSslCertificate(&certFile));
        QVERIFY(server.start());
        // The plain server is the redirect row's target. The end of tls() checks that it receives
        // no request in any row.
        LoopbackHttpServer plain;
        QVERIFY(plain.start());
        plain.route("/images/software_update.json", {200, manifest("V1.14", ""), {}, false});
        if (redirect.isEmpty())
            server.route("/images/software_update.json", {200, manifest("V1.14", ""), {}, false});
        else
            server.route("/images/software_update.json",
                         {302, {}, plain.baseUrl().toUtf8() + "/images/software_update.json", false});

        // The default TLS configuration is changed for the page's requests and restored
        // afterwards. Trust comes either from adding the test CA or from clearing every CA, which
        // leaves the server certificate unverifiable.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration config = saved;
        if (trustCa)
            config.addCaCertificates(m_caFile);
        else
            config.setCaCertificates({});
        QSslConfiguration::setDefaultConfiguration(config);

        gSystemSetting.CurrentModel = "Gorvan";
        gSystemSetting.UpdateCheckMode = 0;
        {
            SYSTEMSETTING page;
            QVERIFY(runCheck(page, server));
            QCOMPARE(labelText(page.checkUpdate(), "label_UpVersion"), softwareStatus);
        }
        QSslConfiguration::setDefaultConfiguration(saved);
        QCOMPARE(plain.requests().size(), 0);
        // Only rows that trust the CA check the server's request log.
        if (trustCa) {
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));
        }
    }

    // Nothing is written, emptied or removed through a symbolic link: not
    // the user's folder linked in the download folder's place (downloads,
    // unpacking, removal), and not a device or pipe that a workspace,
    // "Default.config" or the settings file links to (the exit writes of a
    // model). The nodes are private ones in the test's folder.
    void nothingWrittenThroughLinks_data()
    {
        QTest::addColumn<QString>("what");
        // A value of -1 sends the row to downloadIntoLinkedFolder; other values pick the kind of
        // node that a link points to.
        QTest::addColumn<int>("node");   // PrivateNode; -1: a linked folder of the user's
        QTest::newRow("firmware download into a linked folder") << "firmware" << -1;
        QTest::newRow("program download into a linked folder") << "program" << -1;
        QTest::newRow("unpacking into a linked folder") << "unpack" << -1;
        QTest::newRow("removing a linked download folder") << "remove" << -1;
        QTest::newRow("workspace saved at exit, linked to a device") << "workspace" << int(PrivateNode::ZeroDevice);
        QTest::newRow("workspace saved at exit, linked to a pipe") << "workspace" << int(PrivateNode::Pipe);
        QTest::newRow("Default.config linked to a pipe") << "defaults" << int(PrivateNode::Pipe);
        QTest::newRow("settings file linked to a device") << "settings" << int(PrivateNode::NullDevice);
    }

    void nothingWrittenThroughLinks()
    {
        QFETCH(QString, what);
        QFETCH(int, node);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString downloadDir = updateDownloadDirectory();
        // The capture is made before either branch, so the messages from both the download flows
        // and the exit writes are recorded.
        LogCapture log;

        if (node < 0) {
            downloadIntoLinkedFolder(what, log);
            return;
        }

        // One model's exit writes, for a console never built.
        const PrivateNode kind = PrivateNode(node);
        const QString device = scratch.filePath("node");
        // Making a node can fail where the process lacks the rights; the row is then skipped.
        if (!makePrivateNode(kind, device))
            QSKIP("no device node can be made here");
        // The workspace root is moved into scratch and cleared again after the close.
        WS_DATA_PATH = scratch.filePath("root");
        const WorkspaceModelInfo &gorvan = WorkspaceModelInfo::gorvan();
        WorkspaceStorage storage(gorvan);
        QVERIFY(QDir().mkpath(storage.directoryPath()));
        // Autosave on and last workspace "A" make the close write workspace A and the model's
        // files.
        gSystemSetting.AutoSaveWorkspace = 1;
        gSystemSetting.LastWorkspaceOpened_Gorvan = "A";
        QString link;
        // The link replaces one of three targets: workspace A's file, the model's defaults file,
        // or the settings file.
        if (what == "workspace") {
            link = storage.filePath("A");
        } else if (what == "defaults") {
            link = storage.defaultsPath();
        } else {
            link = settingsFilePath();
        }
        QVERIFY(QFile::link(device, link));
        // A fixed time is passed so that the close does not depend on the clock.
        storage.closeWithoutSelector(QDateTime(QDate(2025, 12, 10), QTime(15, 30)));
        WS_DATA_PATH.clear();
        // After the close the link still points at the same node, and the node is still of its
        // kind.
        QCOMPARE(QFileInfo(link).symLinkTarget(), device);
        QVERIFY(isPrivateNode(kind, device));
        // The settings file is reported as unreadable; the workspace and defaults files as not
        // regular files. The log line must name the link's path either way.
        QVERIFY2(log.has(what == "settings" ? "cannot be read" : "not a regular file", link),
                 qPrintable(log.lines().join('\n')));
        // The link is removed so that later rows do not meet it.
        QFile::remove(link);
    }

    // The update page's firmware download: unpack, flash with progress, result.
    void firmwareDownload_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<int>("status");
        // The values the fake driver's progress() returns one call after another. The page shows
        // 100 minus each value: 80, 40, 1 and 0 become 20%, 60%, 99% and 100%. -1 means failure.
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<QString>("flashed");           // image name handed to the driver
        QTest::addColumn<QStringList>("shownPercent");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<bool>("closed");
        const QByteArray two = buildTestZip({{"Gorvan_B.bin", "B"}, {"Gorvan_A.bin", "A"}});
        // Of the two images, A is flashed even though B comes first in the archive.
        QTest::newRow("two images: the first by name, progress 80 40 1 0")
            << two << 200 << QList<int>{80, 40, 1, 0} << "Gorvan_A.bin" << QStringList{"20%", "60%", "99%", "100%"}
            << "Device automatically restarting" << true;
        QTest::newRow("failed DFU is a failure")
            << two << 200 << QList<int>{80, -1} << "Gorvan_A.bin" << QStringList{"20%"} << "Firmware update failed"
            << false;
        // The hostile row's archive is refused while unpacking, so the driver never starts and no
        // percent is shown.
        QTest::newRow("hostile archive: nothing flashed")
            << buildTestZip({{"../Gorvan.bin", "X"}}) << 200 << QList<int>{} << "" << QStringList{}
            << "The firmware package could not be unpacked" << false;
        QTest::newRow("404: section restored")
            << QByteArray() << 404 << QList<int>{} << "" << QStringList{} << "Download failed, please try again"
            << false;
        // The 1 MiB image is above the 64 KiB cap from initTestCase.
        QTest::newRow("archive above the size cap: section restored")
            << buildTestZip({{"Gorvan_V1.09.bin", QByteArray(1 << 20, 'F')}}) << 200 << QList<int>{} << ""
            << QStringList{} << "Download failed, please try again" << false;
    }

    void firmwareDownload()
    {
        QFETCH(QByteArray, archive);
        QFETCH(int, status);
        QFETCH(QList<int>, progress);
        LoopbackHttpServer server;
        QVERIFY(server.start());
        // Every row serves its archive, or its 404, on the same escaped path.
        server.route("/fw/Gorvan%20fw.zip", {status, archive, {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        // An earlier run's leftovers: plain files go before the download.
        QDir().mkpath(m_dir.filePath("UpdateProgram/sub"));
        writeTestFile(m_dir.filePath("UpdateProgram/old.txt"), "old");

        gSystemSetting.CurrentModel = "Gorvan";
        CHECKUPDATA page;
        page.showFirmwareUpdatable("V1.05", "V1.09");
        page.setFirmwareUrl(server.baseUrl() + "/fw/Gorvan%20fw.zip");
        page.setManualLayout();
        page.show();

        QString flashedPath;
        QStringList shown;
        int calls = 0;
        FirmwareFlasher::Driver driver;
        bool archiveThere = false, oldFileGone = false;
        // start records the flashed path. It also notes whether the downloaded archive and the
        // stale file still exist at that moment, because later the archive is gone.
        driver.start = [&](const QString &path, unsigned) {
            flashedPath = path;
            archiveThere = QFile::exists(m_dir.filePath("UpdateProgram/Gorvan fw.zip"));
            oldFileGone = !QFile::exists(m_dir.filePath("UpdateProgram/old.txt"));
            return 0;
        };
        // Each call reads the label before returning the next value, so the label shows the
        // previous value. The first call returns 80. The second records "20%" and returns 40, the
        // third records "60%" and returns 1, and the fourth records "99%" and returns 0. Past the
        // list's end it returns -1.
        driver.progress = [&]() {
            if (calls > 0)
                shown << labelText(&page, "label_FirmwareProgress");
            return progress.value(calls++, -1);
        };
        // end records the final label only when the last value returned was 0. That adds "100%" on
        // success; after the -1 of the failed row nothing is added.
        driver.end = [&]() {
            if (calls > 0 && progress.value(calls - 1) == 0)
                shown << labelText(&page, "label_FirmwareProgress");
        };
        FirmwareFlasher::setDriver(driver);

        page.findChild<QPushButton *>("pushButton_FirmwareUpdate")->click();
        // The text changes as soon as the button is clicked, before the download completes.
        QCOMPARE(labelText(&page, "label_FirmwareVersion"), QStringLiteral("Downloading"));
        QFETCH(QString, statusText);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "label_UpFirmwareProgress"), statusText, bound(10000));
        QFETCH(QString, flashed);
        // An empty path gives an empty file name, which matches the rows where nothing was
        // flashed.
        QCOMPARE(QFileInfo(flashedPath).fileName(), flashed);
        // The download directory is emptied of leftovers before the download, but the archive
        // stays until flashing has started.
        if (!flashed.isEmpty())
            QVERIFY(archiveThere && oldFileGone);
        QFETCH(QStringList, shownPercent);
        QCOMPARE(shown, shownPercent);
        QFETCH(bool, closed);
        // Only a successful flash closes the page; the failure rows keep it open.
        QTRY_COMPARE_WITH_TIMEOUT(page.isVisible(), !closed, bound(8000));
        // isVisibleTo checks the button relative to the page, so this also holds after the page
        // has closed: the firmware section has been restored.
        QVERIFY(page.findChild<QPushButton *>("pushButton_FirmwareUpdate")->isVisibleTo(&page));
        // The download directory is gone after a completed download; after
        // a failed one it holds no partial archive.
        QVERIFY(!QFile::exists(m_dir.filePath("UpdateProgram/Gorvan fw.zip")));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));
    }

    void programDownload_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("no installer: window stays and says so")
            << buildTestZip({{"notes.txt", "n"}}) << "" << "The update package holds no installer";
        // Last: starting the installer ends the program's event loop.
        QTest::newRow("installer started, folder kept")
            << buildTestZip({{"b_setup.exe", "B"}, {"a_setup.exe", "A"}}) << "a_setup.exe" << "Do not close the software";
    }

    void programDownload()
    {
        QFETCH(QByteArray, archive);
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.route("/sw/Pultrane.zip", {200, archive, {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        QString launched;
        // The starter records the installer's path and reports success without launching anything.
        ExternalLauncher::setInstallerStarter([&](const QString &path) {
            launched = path;
            return true;
        });
        int flashes = 0;
        // A program download must not reach the firmware flasher.
        installCountingFlasher(flashes);

        CHECKUPDATA page;
        page.showSoftwareUpdatable("V1.13", "V1.14");
        page.setSoftwareUrl(server.baseUrl() + "/sw/Pultrane.zip");
        page.show();
        page.findChild<QPushButton *>("pushButton_Update")->click();
        QFETCH(QString, started);
        QFETCH(QString, statusText);
        // The spy waits for the page's own signal that the download reply has been handled.
        QSignalSpy over(&page, &CHECKUPDATA::replyFinished_over);
        QVERIFY(over.wait(10000));
        QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "label_UpVersion"), statusText, bound(5000));
        if (started.isEmpty()) {
            QCOMPARE(launched, QString());
            QVERIFY(page.isVisible());
            QVERIFY(page.findChild<QPushButton *>("pushButton_Update")->isVisibleTo(&page));
        } else {
            // a_setup.exe wins over b_setup.exe, and it is started from inside the download
            // folder.
            QCOMPARE(launched, m_dir.filePath("UpdateProgram/") + started);
            // The installer still reads its folder: it is not removed.
            QVERIFY(QFile::exists(launched));
        }
        QCOMPARE(flashes, 0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot above in order.
QTEST_MAIN(UpdateTest)
#include "UpdateTest.moc"
