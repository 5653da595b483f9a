// The workspace selector over real parameter models, in a temporary
// workspace root, with a fixed clock and scripted answers to its questions.

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceGorvan.h"
#include "workspace/WorkspaceHalcor.h"
#include "workspace/WorkspaceItemNormal.h"
#include "workspace/WorkspaceJson.h"
#include "workspace/WorkspaceStorage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The fixed clock of every start(). A new workspace's date name is "New", or the Chinese prefix,
// followed by this moment's year, month, day, hour and minute, so its seconds never appear.
const QDateTime kNow(QDate(2025, 12, 10), QTime(15, 30, 12));

// Empty when the path cannot be opened, so a missing file compares equal to an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty object for a missing or broken file, so value() lookups then give their defaults.
QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(readBytes(path)).object();
}

// Types text key by key (QTest::keyClicks handles ASCII only).
void typeText(QWidget *target, const QString &text)
{
    // A space gets Key_Space and ASCII gets its upper-case code, as Qt letter keys are numbered;
    // anything else is Key_unknown, and the line edit inserts it from the event's text. Events are
    // sent straight to the target, so focus does not matter.
    for (const QChar ch : text) {
        const int key = ch == QLatin1Char(' ') ? int(Qt::Key_Space)
                        : ch.unicode() < 128   ? int(ch.toUpper().unicode())
                                               : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// Hidden and system entries are listed too, so that a temporary file or an odd node left in a
// folder is not missed.
constexpr QDir::Filters kEveryEntry = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// While it lives, any write beyond `bytes` fails, as on a full disk; the
// SIGXFSZ each such write raises goes to `handler` (ignored by default).
class FileSizeLimit
{
public:
    // The handler is installed before the soft limit is lowered. isSet() is true only when both
    // steps succeed, so callers check it before relying on the limit. The hard limit is left as it
    // was, so the destructor may raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes, void (*handler)(int) = SIG_IGN)
    {
        struct sigaction action{};
        action.sa_handler = handler;
        const bool handled = sigaction(SIGXFSZ, &action, &m_savedAction) == 0;
        getrlimit(RLIMIT_FSIZE, &m_savedLimit);
        rlimit small = m_savedLimit;
        small.rlim_cur = bytes;
        m_set = handled && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // The limit is restored before the signal action, so no write under the small limit can raise
    // SIGXFSZ with the earlier action in place.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    // A copy's destructor would restore the saved state a second time.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    // The signal action and limit in force before construction, put back by the destructor.
    struct sigaction m_savedAction{};
    rlimit m_savedLimit{};
    bool m_set = false;
};

// What a write cut off by the file size limit finds at the file's name.
QByteArray gNameAtCutOff;
// -1 until the handler runs, then 1 when something stood at the name at that moment and 0 when
// nothing did; volatile sig_atomic_t because a signal handler writes it.
volatile sig_atomic_t gNameSeenAtCutOff = -1;
// Runs when a write passes the limit. lstat looks at the name without following a link;
// gNameAtCutOff must be set before the limit is, and is only read here.
extern "C" void lookAtNameAtCutOff(int)
{
    struct stat st;
    gNameSeenAtCutOff = ::lstat(gNameAtCutOff.constData(), &st) == 0 ? 1 : 0;
}

// A failing QVERIFY returns only from this helper, and the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Drives whole selectors over the global models in a fresh temporary root per test, with a fixed
// clock and every question and notice recorded and answered from the fields below.
class WorkspaceSelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstAndSecondStart_data();
    void firstAndSecondStart();
    void listingChoosesWorkspace_data();
    void listingChoosesWorkspace();
    void newWorkspaceNamesWithinOneMinute();
    void saveAsExistingName_data();
    void saveAsExistingName();
    void failedSaveKeepsCurrentState_data();
    void failedSaveKeepsCurrentState();
    void newWorkspaceHoldsFactoryDefaults();
    void deleteWorkspace_data();
    void deleteWorkspace();
    void newWorkspaceFileIsMadeOnlyWhereNoneIs_data();
    void newWorkspaceFileIsMadeOnlyWhereNoneIs();
    void questionTexts_data();
    void questionTexts();
    void specialTextIsTakenWithoutQuestion();
    void autoSaveOnSwitch_data();
    void autoSaveOnSwitch();
    void unreadableWorkspaceIsNotAutoSaved_data();
    void unreadableWorkspaceIsNotAutoSaved();
    void defaultRowResetsModelKeepsWorkspace();
    void typedNamesAreFiltered();
    void dalvoMovesOldRootFiles();
    void lastOpenedKeyIsWritten_data();
    void lastOpenedKeyIsWritten();
    void unusableDirectoryKeepsFilesAndNames_data();
    void unusableDirectoryKeepsFilesAndNames();

private:
    // The clock, question box and notice box are set before initWorkspace runs the first load, so
    // no real box opens and no real time is read. Each question is logged in m_asked and answered
    // with m_answer; Selector picks the model's subclass.
    template <class Selector = Workspace>
    std::unique_ptr<Workspace> start();
    QComboBox *combo(Workspace *w) { return w->findChild<QComboBox *>("ComboBox"); }
    QStringList entries(Workspace *w);
    // Picking a row through setCurrentIndex acts as the user's choice; an absent row fails with
    // its text.
    void chooseRow(Workspace *w, const QString &text);
    // The New or Save-as row chosen before must have put the selector into editing with a line
    // edit; Return commits the text and ends editing.
    void typeAndCommit(Workspace *w, const QString &text);
    // Where a Dalvo workspace of the given name lives: the VXwork folder below the root, with the
    // DALVO_ prefix.
    QString dalvoFile(const QString &name) const { return m_root->path() + "/VXwork/DALVO_" + name + ".VXwork"; }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_oldCwd;
    // Each question asked, with the workspace name it names.
    QList<QPair<Workspace::Question, QString>> m_asked;
    // Each notice given, with the name it names.
    QList<QPair<Workspace::Notice, QString>> m_told;
    // The answer every question gets; init() resets it to No.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
};

// Remembered once so that cleanup can leave each test's temporary root before it is deleted.
void WorkspaceSelectorTest::initTestCase()
{
    m_oldCwd = QDir::currentPath();
}

// Each test gets a new root as working directory and workspace data path, settings reset to
// English with auto-save on, and every model rebuilt with its factory defaults, so nothing carries
// over between tests.
void WorkspaceSelectorTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QDir::setCurrent(m_root->path());
    WS_DATA_PATH = m_root->path();
    gSystemSetting = SystemSettingData();
    gSystemSetting.Language = "English";
    gSystemSetting.AutoSaveWorkspace = 1;
    m_asked.clear();
    m_told.clear();
    m_answer = QMessageBox::No;

    delete gParmeterint_Dalvo;
    gParmeterint_Dalvo = new ParmeterIntegration_Dalvo;
    gParmeterint_Dalvo->setDefaultParmeter();
    delete gParmeterint_Gorvan;
    gParmeterint_Gorvan = new ParmeterIntegration_Gorvan;
    gParmeterint_Gorvan->setDefaultParmeter();
    delete gParmeterint_Halcor;
    gParmeterint_Halcor = new ParmeterIntegration_Halcor;
    gParmeterint_Halcor->setDefaultParmeter();
}

// The working directory is moved out before the temporary root is removed.
void WorkspaceSelectorTest::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    m_root.reset();
}

template <class Selector>
std::unique_ptr<Workspace> WorkspaceSelectorTest::start()
{
    auto w = std::make_unique<Selector>(nullptr);
    w->setClock([] { return kNow; });
    w->setQuestionBox([this](Workspace::Question q, const QString &name) {
        m_asked.append({q, name});
        return m_answer;
    });
    w->setNoticeBox([this](Workspace::Notice n, const QString &name) { m_told.append({n, name}); });
    w->initWorkspace();
    return w;
}

QStringList WorkspaceSelectorTest::entries(Workspace *w)
{
    QStringList texts;
    for (int i = 0; i < combo(w)->count(); ++i)
        texts << combo(w)->itemText(i);
    return texts;
}

void WorkspaceSelectorTest::chooseRow(Workspace *w, const QString &text)
{
    const int index = combo(w)->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo(w)->setCurrentIndex(index);
}

void WorkspaceSelectorTest::typeAndCommit(Workspace *w, const QString &text)
{
    QVERIFY(w->isEditing());
    QVERIFY(combo(w)->lineEdit());
    typeText(combo(w), text);
    QTest::keyClick(combo(w), Qt::Key_Return);
    QVERIFY(!w->isEditing());
}

// The English captions of the three special rows, always listed after the workspace names.
const QStringList kSpecialRows = {"Default", "New WorkSpace", "Save WorkSpace as..."};

// file is relative to the root and dir is its first part. The name's prefix follows the language;
// Dalvo's folder is VXwork while its files start with DALVO_.
void WorkspaceSelectorTest::firstAndSecondStart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("Dalvo") << "Dalvo" << "English" << "VXwork/DALVO_New202512101530.VXwork" << "New202512101530";
    QTest::newRow("Halcor zh") << "Halcor" << "简体中文" << "Halcor/Halcor_新建202512101530.VXwork" << "新建202512101530";
    QTest::newRow("Gorvan") << "Gorvan" << "English" << "GORVAN/GORVAN_New202512101530.VXwork" << "New202512101530";
}

// The first start on an empty root makes a date-named workspace file and Default.config, lists
// that name above the three special rows and records it as the model's last-opened name.
void WorkspaceSelectorTest::firstAndSecondStart()
{
    QFETCH(QString, model);
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, name);
    gSystemSetting.Language = language;
    const QString dir = file.section('/', 0, 0);

    auto make = [&] {
        return model == "Dalvo" ? start<Workspace>() : model == "Halcor" ? start<WorkspaceHalcor>()
                                                                          : start<WorkspaceGorvan>();
    };
    {
        auto w = make();
        QCOMPARE(w->currentWorkspaceName(), name);
        QVERIFY(QFile::exists(m_root->filePath(file)));
        QVERIFY(QFile::exists(m_root->filePath(dir + "/Default.config")));
        QCOMPARE(entries(w.get()).size(), 4);
        QCOMPARE(entries(w.get()).first(), name);
        QCOMPARE(combo(w.get())->currentText(), name);
        // lastOpened is a pointer to the model's own settings member, so each model's key is the
        // one checked.
        QCOMPARE(gSystemSetting.*(w->modelInfo().lastOpened), name);
    }
    const QStringList filesAfterFirst = QDir(m_root->filePath(dir)).entryList(QDir::Files);

    // Built without start() so its clock runs an hour later: a new workspace would get another
    // date name, so an equal name with the same files proves the first one was reopened, loaded
    // once, and nothing new was made.
    std::unique_ptr<Workspace> w;
    if (model == "Dalvo")
        w = std::make_unique<Workspace>();
    else if (model == "Halcor")
        w = std::make_unique<WorkspaceHalcor>();
    else
        w = std::make_unique<WorkspaceGorvan>();
    w->setClock([] { return kNow.addSecs(3600); });
    QSignalSpy loaded(w.get(), &Workspace::UpdataJson_signal);
    w->initWorkspace();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(w->currentWorkspaceName(), name);
    QCOMPARE(QDir(m_root->filePath(dir)).entryList(QDir::Files), filesAfterFirst);
}

void WorkspaceSelectorTest::listingChoosesWorkspace_data()
{
    QTest::addColumn<QString>("lastOpened");
    QTest::addColumn<QString>("opened");
    QTest::newRow("last-opened exists") << "a" << "a";
    QTest::newRow("last-opened gone") << "zz" << "b";
    QTest::newRow("nothing recorded") << "" << "b";
}

// Only files with the model's prefix are listed, and DALVO_Default and the hidden dotted file are
// left out. When the recorded name is gone or empty, b is opened and recorded rather than a, the
// first listed row.
void WorkspaceSelectorTest::listingChoosesWorkspace()
{
    QFETCH(QString, lastOpened);
    QFETCH(QString, opened);
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    // notes.VXwork lacks the prefix, and the Default and dotted files must be left out of the
    // list.
    for (const char *f : {"DALVO_b.VXwork", "DALVO_a.VXwork", "notes.VXwork", "DALVO_Default.VXwork", ".DALVO_h.VXwork"})
        writeBytes(m_root->filePath(QStringLiteral("VXwork/") + f), "{}");
    gSystemSetting.LastWorkspaceOpened = lastOpened;

    auto w = start();
    QCOMPARE(entries(w.get()), QStringList({"a", "b"}) + kSpecialRows);
    QCOMPARE(w->currentWorkspaceName(), opened);
    QCOMPARE(combo(w.get())->currentText(), opened);
    QCOMPARE(gSystemSetting.LastWorkspaceOpened, opened);
}

// The clock never moves, so the date name is already taken by the first start, and each new
// workspace committed with empty text takes the next free "(n)": (1), then (2).
void WorkspaceSelectorTest::newWorkspaceNamesWithinOneMinute()
{
    auto w = start();
    const QString base = "New202512101530";
    for (const QString &expected : {base + "(1)", base + "(2)"}) {
        chooseRow(w.get(), "New WorkSpace");
        typeAndCommit(w.get(), QString());
        QCOMPARE(w->currentWorkspaceName(), expected);
        QVERIFY(QFile::exists(dalvoFile(expected)));
    }
    QCOMPARE(entries(w.get()), QStringList({base, base + "(1)", base + "(2)"}) + kSpecialRows);
    QCOMPARE(combo(w.get())->currentText(), base + "(2)");
}

// Save as an existing name asks first. In the last row A and B are old
// files at the root's top and a file stands where VXwork/ belongs, so the
// start loads nothing and shows a made-up name; the user removes that file,
// and the save-as that makes VXwork/ (moving A and B in) still asks.
void WorkspaceSelectorTest::saveAsExistingName_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("existingRewritten");
    QTest::addColumn<bool>("oldRootFiles");
    QTest::newRow("no") << int(QMessageBox::No) << "B(1)" << false << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << "B" << true << false;
    QTest::newRow("no, B an old root file the save moves in") << int(QMessageBox::No) << "B(1)" << false << true;
}

void WorkspaceSelectorTest::saveAsExistingName()
{
    QFETCH(int, answer);
    QFETCH(QString, current);
    QFETCH(bool, existingRewritten);
    QFETCH(bool, oldRootFiles);

    // With a file standing where VXwork belongs, A and B are written as old files at the root's
    // top; otherwise they go into VXwork.
    const auto place = [&](const QString &name) {
        return oldRootFiles ? m_root->filePath("DALVO_" + name + ".VXwork") : dalvoFile(name);
    };
    if (oldRootFiles)
        writeBytes(m_root->filePath("VXwork"), "in the way");
    else
        QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    // A holds 1 and B holds 0, so it is plain which file a later value came from.
    gParmeterint_Dalvo->Mixer_main = 1;
    writeBytes(place("A"), WorkspaceJson().writeDocument_Dalvo());
    gParmeterint_Dalvo->Mixer_main = 0;
    writeBytes(place("B"), WorkspaceJson().writeDocument_Dalvo());
    gSystemSetting.LastWorkspaceOpened = "A";
    m_answer = QMessageBox::StandardButton(answer);

    auto w = start();
    // With VXwork blocked the start loads nothing and takes the date name instead of A.
    const QString outgoing = oldRootFiles ? QStringLiteral("New202512101530") : QStringLiteral("A");
    QCOMPARE(w->currentWorkspaceName(), outgoing);
    if (oldRootFiles)
        QVERIFY(QFile::remove(m_root->filePath("VXwork")));
    else
        QCOMPARE(gParmeterint_Dalvo->Mixer_main, 1);
    gParmeterint_Dalvo->Mixer_main = 2;   // unsaved change of the current workspace

    chooseRow(w.get(), "Save WorkSpace as...");
    typeAndCommit(w.get(), "B");
    // Exactly one Overwrite question naming B, even when B is only an old root file until the save
    // moves it in.
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.first().first, Workspace::Question::Overwrite);
    QCOMPARE(m_asked.first().second, QStringLiteral("B"));

    // On No the workspace is saved as B(1) and B keeps its 0; on Yes B is rewritten with the
    // unsaved 2. Either way the outgoing workspace is auto-saved with 2 and the model keeps 2.
    QCOMPARE(w->currentWorkspaceName(), current);
    QCOMPARE(combo(w.get())->currentText(), current);
    QCOMPARE(gParmeterint_Dalvo->Mixer_main, 2);
    QCOMPARE(readJson(dalvoFile(current)).value("Mixer_main").toInt(), 2);
    QCOMPARE(readJson(dalvoFile("B")).value("Mixer_main").toInt(), existingRewritten ? 2 : 0);
    QCOMPARE(readJson(dalvoFile(outgoing)).value("Mixer_main").toInt(), 2);   // auto-saved on the switch
    // Neither name may be listed twice.
    QCOMPARE(entries(w.get()).count(current), 1);
    QCOMPARE(entries(w.get()).count("B"), 1);
}

// A save-as whose file cannot be written (an existing name overwritten, a new
// name) must neither switch to that name nor replace the user's unsaved
// parameters; the user is told.
void WorkspaceSelectorTest::failedSaveKeepsCurrentState_data()
{
    QTest::addColumn<QString>("typed");
    // When false, the typed name's path is a link to a folder, so the write fails without any
    // limit.
    QTest::addColumn<bool>("diskFull");   // else the new name's file is a link to a folder
    QTest::newRow("overwrite, disk full") << "B" << true;
    QTest::newRow("new name, disk full") << "C" << true;
    QTest::newRow("new name linked to a folder") << "C" << false;
}

void WorkspaceSelectorTest::failedSaveKeepsCurrentState()
{
    QFETCH(QString, typed);
    QFETCH(bool, diskFull);
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    // Auto-save is off, so the only writes are the failed save-as and the explicit save at the
    // end.
    gSystemSetting.AutoSaveWorkspace = 0;
    gParmeterint_Dalvo->Mixer_main = 1;
    writeBytes(dalvoFile("A"), WorkspaceJson().writeDocument_Dalvo());
    gParmeterint_Dalvo->Mixer_main = 0;
    writeBytes(dalvoFile("B"), WorkspaceJson().writeDocument_Dalvo());
    gSystemSetting.LastWorkspaceOpened = "A";
    m_answer = QMessageBox::Yes;
    if (!diskFull) {
        QVERIFY(QDir(m_root->path()).mkdir("elsewhere"));
        // QFile::link(target, link) makes the typed name's path a link pointing at the "elsewhere"
        // folder.
        QVERIFY(QFile::link(m_root->filePath("elsewhere"), dalvoFile(typed)));
    }

    auto w = start();
    gParmeterint_Dalvo->Mixer_main = 2;   // unsaved change of A

    chooseRow(w.get(), "Save WorkSpace as...");
    {
        // The limit lives only around the commit; leaving the block restores it before the checks
        // read or write anything.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            limit.emplace(64);
        // In the link row no limit is set, so only a limit that was made must be in force.
        QVERIFY(!limit || limit->isSet());
        typeAndCommit(w.get(), typed);
    }

    // Only the existing name B asks a question; every row gets exactly one NotSaved notice naming
    // the typed name, and A stays current with its rows unchanged.
    QCOMPARE(m_asked.size(), typed == "B" ? 1 : 0);
    QCOMPARE(m_told, (QList<QPair<Workspace::Notice, QString>>{{Workspace::Notice::NotSaved, typed}}));
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("A"));
    QCOMPARE(combo(w.get())->currentText(), QStringLiteral("A"));
    QCOMPARE(entries(w.get()), (QStringList{"A", "B"} + kSpecialRows));
    QCOMPARE(gParmeterint_Dalvo->Mixer_main, 2);
    QCOMPARE(readJson(dalvoFile("B")).value("Mixer_main").toInt(), 0);
    QCOMPARE(readJson(dalvoFile("A")).value("Mixer_main").toInt(), 1);
    // No file of the typed name and no temporary file is left in VXwork; in the link row the
    // linked folder also stays empty.
    QCOMPARE(QDir(m_root->filePath("VXwork")).entryList({"*.VXwork"}, QDir::Files),
             (QStringList{"DALVO_A.VXwork", "DALVO_B.VXwork"}));
    if (!diskFull)
        QCOMPARE(QDir(m_root->filePath("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The later save still goes to the workspace that stayed current.
    w->saveWorkspace();
    // A still holds the unsaved 2 in the model, so the explicit save writes it into A's file.
    QCOMPARE(readJson(dalvoFile("A")).value("Mixer_main").toInt(), 2);
}

// A new workspace resets the model to factory defaults (90 from setDefaultParmeter), while the
// outgoing date-named workspace is auto-saved with the 12 it held.
void WorkspaceSelectorTest::newWorkspaceHoldsFactoryDefaults()
{
    auto w = start<WorkspaceHalcor>();
    gParmeterint_Halcor->ADAT_ChannelOUT_volume = 12;
    chooseRow(w.get(), "New WorkSpace");
    typeAndCommit(w.get(), "Live");
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("Live"));
    QCOMPARE(gParmeterint_Halcor->ADAT_ChannelOUT_volume, 90);
    QCOMPARE(readJson(m_root->filePath("Halcor/Halcor_Live.VXwork")).value("ADAT_ChannelOUT_volume").toInt(), 90);
    QCOMPARE(readJson(m_root->filePath("Halcor/Halcor_New202512101530.VXwork")).value("ADAT_ChannelOUT_volume").toInt(), 12);
}

void WorkspaceSelectorTest::deleteWorkspace_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QString>("currentAfter");
    // Before the delete, the folder is removed (say, in a file manager) and
    // the root holds an old Dalvo file of the date name, which moves in when
    // the folder is made again.
    QTest::addColumn<bool>("folderGone");

    // Deleting the only workspace makes a new date-named one, and when the deleted name was that
    // date name it is used again. With the folder gone, the old root file moves in under the date
    // name and keeps its bytes, so the new workspace takes the "(1)" name. Deleting the current
    // workspace opens A; the answer No keeps every row and file.
    QTest::newRow("only workspace") << QStringList{"A"} << "A" << "A" << int(QMessageBox::Yes)
                                    << QStringList{"New202512101530"} << "New202512101530" << false;
    QTest::newRow("only workspace, same date name")
        << QStringList{"New202512101530"} << "New202512101530" << "New202512101530" << int(QMessageBox::Yes)
        << QStringList{"New202512101530"} << "New202512101530" << false;
    QTest::newRow("only workspace, folder gone, an old root file has the date name")
        << QStringList{"A"} << "A" << "A" << int(QMessageBox::Yes)
        << QStringList{"New202512101530", "New202512101530(1)"} << "New202512101530(1)" << true;
    QTest::newRow("other workspace") << QStringList{"A", "B", "C"} << "B" << "C" << int(QMessageBox::Yes)
                                     << QStringList{"A", "B"} << "B" << false;
    QTest::newRow("current workspace") << QStringList{"A", "B", "C"} << "B" << "B" << int(QMessageBox::Yes)
                                       << QStringList{"A", "C"} << "A" << false;
    QTest::newRow("answer no") << QStringList{"A", "B"} << "B" << "A" << int(QMessageBox::No)
                               << QStringList{"A", "B"} << "B" << false;
}

void WorkspaceSelectorTest::deleteWorkspace()
{
    QFETCH(QStringList, files);
    QFETCH(QString, current);
    QFETCH(QString, deleted);
    QFETCH(int, answer);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QString, currentAfter);
    QFETCH(bool, folderGone);

    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    for (const QString &f : files)
        writeBytes(dalvoFile(f), WorkspaceJson().writeDocument_Dalvo());
    gSystemSetting.LastWorkspaceOpened = current;
    m_answer = QMessageBox::StandardButton(answer);
    auto w = start();
    // The folder is removed after the start, so the selector still lists its rows when Delete is
    // clicked.
    const QByteArray theirs = "{\"theirs\": true}";
    if (folderGone) {
        QVERIFY(QDir(m_root->filePath("VXwork")).removeRecursively());
        writeBytes(m_root->filePath("DALVO_New202512101530.VXwork"), theirs);
    }

    WorkspaceItemNormal *row = nullptr;
    // The row widget is found by its name among the selector's children, and its Delete button is
    // clicked as the user would.
    for (auto *r : w->findChildren<WorkspaceItemNormal *>())
        if (r->workspaceName() == deleted)
            row = r;
    QVERIFY(row);
    QSignalSpy loaded(w.get(), &Workspace::UpdataJson_signal);
    row->findChild<QPushButton *>("PButton_Delete")->click();

    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.first().first, Workspace::Question::Delete);
    QCOMPARE(entries(w.get()), rowsAfter + kSpecialRows);
    QCOMPARE(w->currentWorkspaceName(), currentAfter);
    QCOMPARE(combo(w.get())->currentText(), currentAfter);
    // The deleted file exists afterwards only when the answer was No or its name came back as a
    // row, as in the same-date-name row.
    QCOMPARE(QFile::exists(dalvoFile(deleted)), answer != QMessageBox::Yes || rowsAfter.contains(deleted));
    for (const QString &r : rowsAfter)
        QVERIFY2(QFile::exists(dalvoFile(r)), qPrintable(r));
    // The model is loaded again only when the current workspace was deleted on a Yes.
    QCOMPARE(loaded.count(), answer == QMessageBox::Yes && deleted == current ? 1 : 0);
    if (folderGone)
        QCOMPARE(readBytes(dalvoFile("New202512101530")), theirs);
}

// A new workspace's file is made only where nothing is: whatever appeared at
// its path since the name was chosen stays as it is.
void WorkspaceSelectorTest::newWorkspaceFileIsMadeOnlyWhereNoneIs_data()
{
    QTest::addColumn<QString>("there");   // what is at the path first: "", "file", "link", "dangling link", "folder"
    QTest::newRow("nothing") << "";
    QTest::newRow("another's file") << "file";
    QTest::newRow("a link to a file elsewhere") << "link";
    QTest::newRow("a link to nothing") << "dangling link";
    QTest::newRow("a folder") << "folder";
    // The file size limit stops the write partway, as a kill or a full disk
    // would; the name is looked at in that moment.
    QTest::newRow("nothing, the write cut off") << "cut off";
}

// Calls WorkspaceStorage directly, with no selector, to make the file of workspace A.
void WorkspaceSelectorTest::newWorkspaceFileIsMadeOnlyWhereNoneIs()
{
    QFETCH(QString, there);
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    const QString path = dalvoFile("A");
    const QString elsewhere = m_root->filePath("elsewhere.txt");
    const QByteArray theirs = "theirs";
    if (there == "file")
        writeBytes(path, theirs);
    if (there == "link")
        writeBytes(elsewhere, theirs);
    // Both link rows make a link at the path pointing to elsewhere.txt; only "link" writes a file
    // there.
    if (there.endsWith("link"))
        QVERIFY(QFile::link(elsewhere, path));
    if (there == "folder")
        QVERIFY(QDir().mkdir(path));

    WorkspaceStorage storage(WorkspaceModelInfo::dalvo());
    const QByteArray ours = WorkspaceJson().writeDocument_Dalvo();
    const QStringList before = QDir(m_root->filePath("VXwork")).entryList(kEveryEntry);
    // The document is larger than 64 bytes, so the limit cuts the write off; the handler then
    // records whether anything already stood at the path. Afterwards the path must hold neither a
    // file nor a link, and the folder nothing at all.
    if (there == "cut off") {
        gNameAtCutOff = QFile::encodeName(path);
        gNameSeenAtCutOff = -1;
        bool made = true;
        {
            const FileSizeLimit limit(64, lookAtNameAtCutOff);
            QVERIFY(limit.isSet());
            made = storage.createWorkspace("A", ours);
        }
        QVERIFY(!made);
        QCOMPARE(gNameSeenAtCutOff, 0);   // cut off, and nothing had the name then
        // exists() follows links, so isSymLink() also rules out a dangling link left at the path.
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
        QCOMPARE(QDir(m_root->filePath("VXwork")).entryList(kEveryEntry), QStringList());
        return;
    }
    // Making the file succeeds only when nothing stood at the path, and in every other row what
    // stood there is untouched.
    QCOMPARE(storage.createWorkspace("A", ours), there.isEmpty());
    // Nothing else is left in the folder (no temporary file).
    QCOMPARE(QDir(m_root->filePath("VXwork")).entryList(kEveryEntry),
             there.isEmpty() ? QStringList{"DALVO_A.VXwork"} : before);
    if (there.isEmpty()) {
        QCOMPARE(readBytes(path), ours);
        // umask can only be read by setting it, so it is set to 0 and put straight back. The new
        // file must have 0666 less the umask, as an ordinary new file does; a umask of 022 gives
        // 0644.
        const mode_t umask = ::umask(0);
        ::umask(umask);
        struct stat made{};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &made), 0);
        QCOMPARE(made.st_mode & 0777, 0666 & ~umask);
    }
    if (there == "file")
        QCOMPARE(readBytes(path), theirs);
    if (there == "link")
        QCOMPARE(readBytes(elsewhere), theirs);
    if (there == "dangling link")
        QVERIFY(!QFileInfo::exists(elsewhere));
    if (there == "folder")
        QVERIFY(QFileInfo(path).isDir());
}

// Empty English button texts mean Qt's own labels, which are not compared.
void WorkspaceSelectorTest::questionTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");   // Yes, No
    QTest::addColumn<int>("icon");

    const QStringList zhButtons{"是", "否"};
    const QStringList enButtons{QString(), QString()};   // Qt's own texts
    QTest::newRow("overwrite zh") << "简体中文" << true << "警告"
                                  << "工作区 \"B\" 已存在\n是否要覆盖工作区？" << zhButtons << int(QMessageBox::Warning);
    QTest::newRow("overwrite en") << "English" << true << "Warning"
                                  << "Workspace \"B\" already exists \nDo you want to overwrite the workspace?"
                                  << enButtons << int(QMessageBox::Warning);
    QTest::newRow("delete zh") << "简体中文" << false << "删除工作区" << "是否确定要删除工作区:\"B\""
                               << zhButtons << int(QMessageBox::Question);
    QTest::newRow("delete en") << "English" << false << "Delete workspace"
                               << "Are you sure to remove workspace:\"B\"" << enButtons << int(QMessageBox::Question);
}

// The real message boxes: texts, icon and buttons in both languages; "No"
// changes nothing.
void WorkspaceSelectorTest::questionTexts()
{
    QFETCH(QString, language);
    QFETCH(bool, overwrite);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);

    gSystemSetting.Language = language;
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    writeBytes(dalvoFile("A"), WorkspaceJson().writeDocument_Dalvo());
    writeBytes(dalvoFile("B"), WorkspaceJson().writeDocument_Dalvo());
    gSystemSetting.LastWorkspaceOpened = "A";
    auto w = start();
    // A default-constructed QuestionBox makes the selector show real message boxes.
    w->setQuestionBox(Workspace::QuestionBox());   // the real boxes from here on
    const QByteArray bBefore = readBytes(dalvoFile("B"));

    QString seenTitle, seenText, seenYes, seenNo;
    int seenIcon = -1;
    bool fixedSize = false;
    // The timer keeps firing inside the modal box's own event loop, finds the box as the active
    // modal widget, records what it shows and clicks No.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenYes = box->button(QMessageBox::Yes)->text();
        seenNo = box->button(QMessageBox::No)->text();
        // Every box must carry the fixed-size hint.
        fixedSize = box->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
        box->button(QMessageBox::No)->click();
    });
    poll.start(10);

    if (overwrite) {
        chooseRow(w.get(), language == "English" ? "Save WorkSpace as..." : "另存为工作区");
        typeAndCommit(w.get(), "B");
    } else {
        for (auto *r : w->findChildren<WorkspaceItemNormal *>())
            if (r->workspaceName() == "B")
                r->findChild<QPushButton *>("PButton_Delete")->click();
    }

    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, icon);
    QVERIFY(fixedSize);
    if (!buttons.first().isEmpty()) {
        QCOMPARE(seenYes, buttons.at(0));
        QCOMPARE(seenNo, buttons.at(1));
    }
    QCOMPARE(readBytes(dalvoFile("B")), bBefore);
    // No to the overwrite saves under B(1); No to the delete keeps A current and B's bytes
    // unchanged.
    QCOMPARE(w->currentWorkspaceName(), overwrite ? QStringLiteral("B(1)") : QStringLiteral("A"));
}

// A typed name equal to a special row's text is taken: no question, "(1)".
void WorkspaceSelectorTest::specialTextIsTakenWithoutQuestion()
{
    // The typed name equals the Default row's text, so it counts as taken: the workspace is saved
    // as Default(1) and no file named Default is made.
    auto w = start();
    chooseRow(w.get(), "Save WorkSpace as...");
    typeAndCommit(w.get(), "Default");
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("Default(1)"));
    QVERIFY(QFile::exists(dalvoFile("Default(1)")));
    QVERIFY(!QFile::exists(dalvoFile("Default")));
}

void WorkspaceSelectorTest::autoSaveOnSwitch_data()
{
    QTest::addColumn<int>("autoSave");
    // While the console runs, the folder is renamed away (to keep a copy),
    // and the root holds an old Dalvo file of the current workspace's name,
    // which moves in when the save makes the folder again.
    QTest::addColumn<bool>("folderRenamed");
    // The rows differ in whether a switch auto-saves the outgoing workspace and whether its file's
    // folder is still in place.
    QTest::newRow("auto-save off") << 0 << false;
    QTest::newRow("auto-save on") << 1 << false;
    QTest::newRow("auto-save on, the folder renamed away, an old root file of A") << 1 << true;
}

void WorkspaceSelectorTest::autoSaveOnSwitch()
{
    QFETCH(int, autoSave);
    QFETCH(bool, folderRenamed);
    gSystemSetting.AutoSaveWorkspace = uint8_t(autoSave);
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    writeBytes(dalvoFile("A"), WorkspaceJson().writeDocument_Dalvo());
    writeBytes(dalvoFile("B"), WorkspaceJson().writeDocument_Dalvo());
    const QByteArray a = readBytes(dalvoFile("A"));
    gSystemSetting.LastWorkspaceOpened = "A";
    auto w = start();
    const QByteArray old = "{\"old\": true}";
    if (folderRenamed) {
        QVERIFY(QDir(m_root->path()).rename("VXwork", "VXwork-copy"));
        writeBytes(m_root->filePath("DALVO_A.VXwork"), old);
    }

    // An unsaved change of A before switching to B.
    gParmeterint_Dalvo->Gain_Enable = 1;
    chooseRow(w.get(), "B");
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("B"));
    // The switch's save makes VXwork again, moving the old root file of A in with its bytes, so
    // A's unsaved change goes to A(1). The renamed copy still holds A's original bytes, and the
    // rows read A(1), B, A.
    if (folderRenamed) {
        QCOMPARE(readBytes(dalvoFile("A")), old);
        QVERIFY(readJson(dalvoFile("A(1)")).value("Gain_Enable").toBool());
        QCOMPARE(entries(w.get()), (QStringList{"A(1)", "B", "A"} + kSpecialRows));
        QCOMPARE(readBytes(m_root->filePath("VXwork-copy/DALVO_A.VXwork")), a);
    }
    // A's file holds the change only with auto-save on and the folder in place.
    QCOMPARE(readJson(dalvoFile("A")).value("Gain_Enable").toBool(), autoSave == 1 && !folderRenamed);
    // With auto-save off nothing is written, so both files still hold the same bytes, written from
    // the same defaults.
    w->autoSaveWorkspace();
    if (autoSave == 0) {
        QCOMPARE(readBytes(dalvoFile("A")), a);
        QCOMPARE(readBytes(dalvoFile("B")), a);
    }
    // An explicit save always writes.
    gParmeterint_Dalvo->Mixer_main = 2;
    // saveWorkspace writes B and returns true whatever the auto-save setting.
    QVERIFY(w->saveWorkspace());
    QCOMPARE(readJson(dalvoFile("B")).value("Mixer_main").toInt(), 2);
}

// A data function can run before any init(), so the global model is made when missing; init()
// rebuilds it before each row.
void WorkspaceSelectorTest::unreadableWorkspaceIsNotAutoSaved_data()
{
    // A saved workspace with a value that differs from the factory default.
    if (!gParmeterint_Dalvo)
        gParmeterint_Dalvo = new ParmeterIntegration_Dalvo;
    gParmeterint_Dalvo->setDefaultParmeter();
    gParmeterint_Dalvo->Mixer_main = 2;
    const QByteArray valid = WorkspaceJson().writeDocument_Dalvo();
    QJsonObject groupsWrapped = QJsonDocument::fromJson(valid).object();
    for (auto it = groupsWrapped.begin(); it != groupsWrapped.end(); ++it) {
        if (it.value().isObject())
            it.value() = QJsonArray{it.value()};
    }

    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("goneWhenChosen");   // chosen from A while its file is away (a sync client's replace)
    QTest::addColumn<bool>("kept");             // else it holds nothing to keep, and the auto-save writes it
    // Every row is kept byte for byte except the empty and white-space rows, which hold nothing to
    // keep and are overwritten by the auto-save.
    QTest::newRow("does not parse") << QByteArray("{\"Mixer_main\": 2, ") << false << true;
    QTest::newRow("whole document in [ ], CR LF")
        << "[\r\n" + QByteArray(valid).replace("\n", "\r\n") + "]\r\n" << false << true;
    QTest::newRow("every group in an array") << QJsonDocument(groupsWrapped).toJson() << false << true;
    QTest::newRow("none of the model's keys") << QByteArray("{\"CompanyName\": \"Vexlora\", \"Other\": {}}") << false
                                              << true;
    QTest::newRow("valid but too large") << valid + QByteArray(WorkspaceJson::MaxDocumentBytes, ' ') << false << true;
    // Renaming the file away while it is chosen means the choice finds nothing to read; it is put
    // back before the auto-saves, which must still leave it alone.
    QTest::newRow("valid, gone as it is chosen") << valid << true << true;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("only white space") << QByteArray(" \r\n\t\n") << false << false;
}

void WorkspaceSelectorTest::unreadableWorkspaceIsNotAutoSaved()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, goneWhenChosen);
    QFETCH(bool, kept);
    QVERIFY(QDir(m_root->path()).mkdir("VXwork"));
    writeBytes(dalvoFile("A"), WorkspaceJson().writeDocument_Dalvo());
    writeBytes(dalvoFile("Broken"), content);
    gSystemSetting.LastWorkspaceOpened = goneWhenChosen ? "A" : "Broken";
    auto w = start();
    if (goneWhenChosen) {
        QVERIFY(QFile::rename(dalvoFile("Broken"), dalvoFile("Broken") + ".sync"));
        chooseRow(w.get(), "Broken");
        QVERIFY(QFile::rename(dalvoFile("Broken") + ".sync", dalvoFile("Broken")));
    }
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("Broken"));
    // Nothing of it was loaded: the model holds the factory defaults.
    const int factoryMixer = gParmeterint_Dalvo->Mixer_main;
    // The factory value differs from the valid document's 2, so a load of that content would show
    // here.
    QVERIFY(factoryMixer != 2);

    // The exit's auto-save, then a switch (which auto-saves the outgoing one).
    gParmeterint_Dalvo->Mixer_main = 3;
    w->autoSaveWorkspace();
    if (kept)
        QCOMPARE(readBytes(dalvoFile("Broken")), content);
    else
        QCOMPARE(readJson(dalvoFile("Broken")).value("Mixer_main").toInt(), 3);
    chooseRow(w.get(), "A");
    if (kept)
        QCOMPARE(readBytes(dalvoFile("Broken")), content);

    // An explicit save writes even a workspace that was never read.
    chooseRow(w.get(), "Broken");
    QVERIFY(w->saveWorkspace());
    QVERIFY(readJson(dalvoFile("Broken")).contains("Mixer_main"));
}

// The Default row resets the model to factory defaults (0) and reloads it once, but stays on the
// same workspace, whose file was saved with 33 before the reset.
void WorkspaceSelectorTest::defaultRowResetsModelKeepsWorkspace()
{
    auto w = start<WorkspaceGorvan>();
    const QString name = w->currentWorkspaceName();
    const QString file = m_root->filePath("GORVAN/GORVAN_" + name + ".VXwork");
    gParmeterint_Gorvan->mix_percentage_om1 = 33;
    QSignalSpy loaded(w.get(), &Workspace::UpdataJson_signal);
    chooseRow(w.get(), "Default");
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(w->currentWorkspaceName(), name);
    QCOMPARE(combo(w.get())->currentText(), name);
    QCOMPARE(gParmeterint_Gorvan->mix_percentage_om1, 0);
    QCOMPARE(readJson(file).value("mix_percentage_om1").toInt(), 33);   // saved before the reset
}

void WorkspaceSelectorTest::typedNamesAreFiltered()
{
    auto w = start();
    const QString before = combo(w.get())->currentText();
    QTest::keyClick(combo(w.get()), Qt::Key_Down);
    QCOMPARE(combo(w.get())->currentText(), before);

    chooseRow(w.get(), "Save WorkSpace as...");
    typeText(combo(w.get()), QStringLiteral("a/b\\c*d?e\"f<g>h|i j:k名a"));
    QCOMPARE(combo(w.get())->lineEdit()->text(), QStringLiteral("abcdefghij:k名a"));
    combo(w.get())->lineEdit()->clear();
    typeText(combo(w.get()), QString(40, QLatin1Char('W')));
    const int width = QFontMetrics(combo(w.get())->font()).horizontalAdvance(combo(w.get())->lineEdit()->text());
    QVERIFY(combo(w.get())->lineEdit()->text().size() < 40);
    QVERIFY(width <= 120 + QFontMetrics(combo(w.get())->font()).horizontalAdvance('W'));
    // Return sent to the selector itself commits as well.
    QTest::keyClick(w.get(), Qt::Key_Return);
    QVERIFY(!w->isEditing());
    QCOMPARE(w->currentWorkspaceName(), combo(w.get())->currentText());
    QVERIFY(w->currentWorkspaceName().startsWith("WW"));
}

void WorkspaceSelectorTest::dalvoMovesOldRootFiles()
{
    // The first start makes VXwork and moves the DALVO_ files at the root's top into it, then
    // loads them; keep.txt has no prefix and stays. The second start finds VXwork already there,
    // so DALVO_new stays at the top.
    writeBytes(m_root->filePath("DALVO_old.VXwork"), "{\"Mixer_main\": 2}");
    writeBytes(m_root->filePath("keep.txt"), "x");
    gSystemSetting.LastWorkspaceOpened = "old";
    auto w = start();
    QVERIFY(!QFile::exists(m_root->filePath("DALVO_old.VXwork")));
    QVERIFY(QFile::exists(m_root->filePath("keep.txt")));
    QCOMPARE(w->currentWorkspaceName(), QStringLiteral("old"));
    QCOMPARE(gParmeterint_Dalvo->Mixer_main, 2);

    // Later starts move nothing.
    writeBytes(m_root->filePath("DALVO_new.VXwork"), "{}");
    auto again = start();
    QVERIFY(QFile::exists(m_root->filePath("DALVO_new.VXwork")));
}

void WorkspaceSelectorTest::lastOpenedKeyIsWritten_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("language");   // what "Language" holds afterwards
    // Writing Halcor's last-opened name keeps the other keys; a broken settings file is replaced
    // by the settings in use, which init() set to English.
    QTest::newRow("other keys kept") << QByteArray("{\"Language\": \"English\"}") << "English";
    QTest::newRow("broken file replaced by the settings in use") << QByteArray("{\"Language\": ") << "English";
}

void WorkspaceSelectorTest::lastOpenedKeyIsWritten()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, language);
    writeBytes(m_root->filePath(settingsFileName()), settings);
    // QTest::ignoreMessage also fails the test when the message is not emitted, so the broken file
    // must log both debug lines.
    if (!settings.endsWith('}')) {
        QTest::ignoreMessage(QtDebugMsg, "[Error]封包异常  ");
        QTest::ignoreMessage(QtDebugMsg, "封包异常包   = QJsonObject()");
    }
    gSystemSetting.LastWorkspaceOpened_Halcor = "Live";
    writeLastWorkspaceOpened_Halcor();
    const QJsonObject written = readJson(m_root->filePath(settingsFileName()));
    QCOMPARE(written.value("LastWorkspaceOpened_Halcor").toString(), QStringLiteral("Live"));
    QCOMPARE(written.value("Language").toString(), language);
}

// A workspace root or model directory that cannot be made or listed: no
// workspace of the model can be written or found. A built selector leaves
// the model at its factory defaults and has the console show them (one
// refresh, as after a load), and tells the user once it is on screen; the
// name it shows was made up and reaches no settings writer (the settings
// page's writer stores the Dalvo name); the exit writes of the consoles
// never built leave every model's files and stored last-opened name as they
// were. A Save then writes nothing and says so. Once the root has changed to
// a folder that can be used, what a console records (at exit, on a lost
// device, before its settings page) makes the directories there; Dalvo's
// old root files move into its directory and are listed. The made-up name
// is stored only once a file of it has been written: by the auto-save, or
// with auto-save off by the user's Save, which saves what the console holds.
// When the new folder already holds files of the made-up name (Gorvan's in
// its folder, Dalvo's an old root file that moves in), those keep their
// bytes: the unsaved workspace takes a free name.
void WorkspaceSelectorTest::unusableDirectoryKeepsFilesAndNames_data()
{
    QTest::addColumn<QString>("root");         // below m_root; "file" is a regular file
    QTest::addColumn<QStringList>("inTheWay");   // regular files below m_root
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("namesakes");       // the new folder holds files of the made-up name
    // A regular file stands at each model directory's name, so none of them can be made or listed.
    const QStringList modelDirectories{"BRAVIK", "FENNIC", "GORVAN", "Halcor", "VXwork"};
    QTest::newRow("root below a file: cannot be made") << "file/workspaces" << QStringList{"file"} << true << false;
    QTest::newRow("root is a file: cannot be listed") << "file" << QStringList{"file"} << true << false;
    QTest::newRow("model directories are files") << "" << modelDirectories << true << false;
    QTest::newRow("model directories are files, auto-save off") << "" << modelDirectories << false << false;
    QTest::newRow("model directories are files, the new folder has the made-up name")
        << "" << modelDirectories << true << true;
}

void WorkspaceSelectorTest::unusableDirectoryKeepsFilesAndNames()
{
    QFETCH(QString, root);
    QFETCH(QStringList, inTheWay);
    QFETCH(bool, autoSave);
    QFETCH(bool, namesakes);
    gSystemSetting.AutoSaveWorkspace = autoSave ? 1 : 0;
    for (const QString &file : inTheWay)
        writeBytes(m_root->filePath(file), "not a folder");
    // Every last-opened name is "Mine"; the file is later compared byte for byte to prove that
    // nothing wrote it.
    const QByteArray settings = R"({"Language": "English", "LastWorkspaceOpened": "Mine",
        "LastWorkspaceOpened_Gorvan": "Mine", "LastWorkspaceOpened_Bravik": "Mine",
        "LastWorkspaceOpened_Fennic": "Mine", "LastWorkspaceOpened_Halcor": "Mine"})";
    writeBytes(m_root->filePath(settingsFileName()), settings);
    // The root may sit below a regular file, be one, or hold files at the model directory names.
    WS_DATA_PATH = root.isEmpty() ? m_root->path() : m_root->filePath(root);
    for (DeviceModel model : {DeviceModel::Dalvo, DeviceModel::Gorvan, DeviceModel::Bravik, DeviceModel::Fennic,
                              DeviceModel::Halcor})
        gSystemSetting.*(WorkspaceModelInfo::forModel(model).lastOpened) = "Mine";

    // A console that was built: its selector finds nothing to read.
    gParmeterint_Gorvan->INParmeter_1.IN_volume = 7;
    // Built without start(): it gets no question box, only the clock and the notice recorder.
    WorkspaceGorvan w;
    w.setClock([] { return kNow; });
    w.setNoticeBox([this](Workspace::Notice n, const QString &name) { m_told.append({n, name}); });
    QSignalSpy refreshed(&w, &Workspace::UpdataJson_signal);
    w.initWorkspace();
    QCOMPARE(refreshed.count(), 1);
    ParmeterIntegration_Gorvan factory;
    factory.setDefaultParmeter();
    // IN_volume 7 was replaced: the model writes exactly what a factory-default object writes.
    QCOMPARE(WorkspaceJson().writeDocument_Gorvan(), WorkspaceJson::writeDocument(&factory));
    QCOMPARE(w.currentWorkspaceName(), QStringLiteral("New202512101530"));
    const std::unique_ptr<Workspace> dalvo = start<Workspace>();
    QCOMPARE(dalvo->currentWorkspaceName(), QStringLiteral("New202512101530"));
    QCOMPARE(gSystemSetting.LastWorkspaceOpened, QStringLiteral("Mine"));
    QCOMPARE(gSystemSetting.LastWorkspaceOpened_Gorvan, QStringLiteral("Mine"));
    // No notice before the selector is shown, one on the first show, and none on a later show;
    // qWait gives a second notice time to arrive.
    QVERIFY(m_told.isEmpty());
    w.show();
    QTRY_COMPARE(m_told.size(), 1);
    QCOMPARE(m_told.first().first, Workspace::Notice::DirectoryUnusable);
    w.hide();
    w.show();
    QTest::qWait(20);
    QCOMPARE(m_told.size(), 1);
    // The exit's auto-save writes nothing while the folder is unusable.
    w.autoSaveWorkspace();
    // The consoles never built.
    for (DeviceModel model : {DeviceModel::Halcor, DeviceModel::Fennic, DeviceModel::Bravik, DeviceModel::Dalvo})
        WorkspaceStorage(WorkspaceModelInfo::forModel(model)).closeWithoutSelector(kNow);

    // The settings are unchanged, and the root holds only the files in the way and the settings
    // file.
    QCOMPARE(readBytes(m_root->filePath(settingsFileName())), settings);
    QStringList expected = inTheWay;
    expected << settingsFileName();
    expected.sort();
    QStringList found = QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    found.sort();
    QCOMPARE(found, expected);
    for (const QString &file : inTheWay)
        QCOMPARE(readBytes(m_root->filePath(file)), QByteArray("not a folder"));

    // The settings page closes.
    QCOMPARE(writeEditedSettings(gSystemSetting, WS_DATA_PATH), EditedSettingsWrite::Written);
    QCOMPARE(readJson(m_root->filePath(settingsFileName())).value("LastWorkspaceOpened").toString(),
             QStringLiteral("Mine"));

    // The user's Save, with the folder still unusable, then in a new root.
    gParmeterint_Gorvan->INParmeter_1.IN_volume = 9;
    m_told.clear();
    // The Save fails and gives one NotSaved notice naming the made-up name.
    QVERIFY(!w.saveWorkspace());
    QCOMPARE(m_told.size(), 1);
    QCOMPARE(m_told.first().first, Workspace::Notice::NotSaved);
    QCOMPARE(m_told.first().second, QStringLiteral("New202512101530"));
    QVERIFY(QDir(m_root->filePath("chosen")).mkpath("."));
    // The new root holds an old Dalvo root file, which must move into VXwork once it is made.
    writeBytes(m_root->filePath("chosen/DALVO_old.VXwork"), WorkspaceJson().writeDocument_Dalvo());
    const QStringList theirs{"chosen/GORVAN/GORVAN_New202512101530.VXwork", "chosen/DALVO_New202512101530.VXwork"};
    if (namesakes) {
        QVERIFY(QDir(m_root->filePath("chosen")).mkdir("GORVAN"));
        for (const QString &file : theirs)
            writeBytes(m_root->filePath(file), "{\"theirs\": true}");
    }
    WS_DATA_PATH = m_root->filePath("chosen");
    // With namesakes the date name is taken in the new folder, so the unsaved workspace takes
    // "(1)".
    const QString madeUp = namesakes ? QStringLiteral("New202512101530(1)") : QStringLiteral("New202512101530");
    const QString gorvanFile = m_root->filePath("chosen/GORVAN/GORVAN_" + madeUp + ".VXwork");
    const auto stored = [this](const char *key) {
        return readJson(m_root->filePath(settingsFileName())).value(QLatin1String(key)).toString();
    };
    // Recording at the new root makes the directories there, moves DALVO_old in and lists it.
    w.recordLastOpened();
    dalvo->recordLastOpened();
    QVERIFY(QFile::exists(m_root->filePath("chosen/VXwork/DALVO_old.VXwork")));
    QVERIFY(!QFile::exists(m_root->filePath("chosen/DALVO_old.VXwork")));
    QVERIFY(entries(dalvo.get()).contains("old"));
    for (Workspace *selector : {dalvo.get(), static_cast<Workspace *>(&w)}) {
        QCOMPARE(selector->currentWorkspaceName(), madeUp);
        QCOMPARE(entries(selector).count(madeUp), 1);
        QVERIFY(entries(selector).contains("New202512101530"));   // the new folder's, when it has one
    }
    // With auto-save on, recording writes the made-up workspace's file first, so its name is
    // stored; with auto-save off no file exists and "Mine" stays.
    const QString recorded = autoSave ? madeUp : QStringLiteral("Mine");
    QCOMPARE(QFile::exists(gorvanFile), autoSave);
    QCOMPARE(stored("LastWorkspaceOpened_Gorvan"), recorded);
    QCOMPARE(stored("LastWorkspaceOpened"), recorded);
    QCOMPARE(gSystemSetting.LastWorkspaceOpened, recorded);
    QCOMPARE(writeEditedSettings(gSystemSetting, WS_DATA_PATH), EditedSettingsWrite::Written);
    QCOMPARE(stored("LastWorkspaceOpened"), recorded);

    // The user's Save now writes what the console holds (9), and only then is the made-up name
    // stored for Gorvan; no further notice is given, and the namesakes keep their bytes.
    QVERIFY(w.saveWorkspace());
    QCOMPARE(readJson(gorvanFile).value("IN1").toObject().value("IN_volume").toInt(), 9);
    w.recordLastOpened();
    QCOMPARE(stored("LastWorkspaceOpened_Gorvan"), madeUp);
    QCOMPARE(m_told.size(), 1);
    if (namesakes) {
        QCOMPARE(readBytes(m_root->filePath("chosen/GORVAN/GORVAN_New202512101530.VXwork")), "{\"theirs\": true}");
        QCOMPARE(readBytes(m_root->filePath("chosen/VXwork/DALVO_New202512101530.VXwork")), "{\"theirs\": true}");
    }
}

QTEST_MAIN(WorkspaceSelectorTest)
#include "tst_workspace_selector.moc"
