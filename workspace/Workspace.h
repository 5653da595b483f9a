#pragma once

#include "workspace/WorkspaceItemNormal.h"
#include "workspace/WorkspaceModelInfo.h"
#include "workspace/WorkspaceStorage.h"

#include <QDateTime>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class Workspace;
}

class QListWidget;
class QValidator;
class WorkspaceItemDefault;
class WorkspaceItemNew;
class WorkspaceJson;
class WorkspaceitemSaveas;

// The workspace selector of a console: a drop-down of the model's saved
// workspaces plus the rows Default, New WorkSpace and Save WorkSpace as....
// This class is the Dalvo selector and the shared base of WorkspaceBravik,
// WorkspaceFennic, WorkspaceGorvan and WorkspaceHalcor, which differ only in
// their WorkspaceModelInfo.
//
// Console use:
//     connect(ui->workspace, &Workspace::UpdataJson_signal, this, &Console::UpdataJson_clicked);
//     ui->workspace->initWorkspace();           // once, after gParmeterint_<Model> is set
//     ...
//     ui->workspace->recordLastOpened();        // at exit / lost device / settings page
// Recording the last-opened workspace is recordLastOpened's for a built
// selector (ConsoleBase::recordLastWorkspace asks it), and
// WorkspaceStorage::closeWithoutSelector's at exit for a console never
// built, through the one writer WorkspaceModelInfo::forModel(model).writeLastOpened().
// Every document operation goes to the model's own operation on the
// selector's workspaceJson (readDocument_<Model>, writeDocument_<Model>,
// saveDocument_<Model>, as the model's WorkspaceModelInfo row names them).
class Workspace : public QWidget
{
    Q_OBJECT

public:
    explicit Workspace(QWidget *parent = nullptr);
    ~Workspace() override;

    // Prepares the model directory, rewrites "Default.config", fills the list
    // and loads one workspace (exactly one load, one UpdataJson_signal).
    void initWorkspace();
    // Saves the current workspace when auto-save is on, a workspace has been
    // loaded and the current one was read without error (a file missing when
    // it was chosen counts as not read; a made-up name does not, nor does an
    // empty file, which holds nothing to keep).
    void autoSaveWorkspace();
    // Saves the current workspace whatever the auto-save setting says.
    // Returns whether the file was written; when it was not, the user is told.
    bool saveWorkspace();
    // What a console records at exit, on a lost device and before its
    // settings page: the current workspace saved when auto-save is on, and
    // its name written as the last opened one. Nothing while the model
    // directory cannot be used. A name made up while no file could be
    // written (the date name of a start whose directory could not be used)
    // is stored only once a file of that name has been written: until then
    // the stored name stays, so that the user's workspace opens again.
    void recordLastOpened();
    // Adds rows for the workspaces of the model directory that the list
    // does not show yet (a new root that already held some, Dalvo's old
    // root files moved in). The current workspace, the console's state and
    // every row already there stay as they are, except that a workspace not
    // saved yet whose name a file now holds takes a free name (name(1), ...):
    // that file is another's, listed under its own name.
    void addListedWorkspaces();
    // Before the workspace root changes: a current workspace with no file in
    // the old root (a made-up name, or its file was deleted meanwhile) has
    // nothing that moves, so it counts as not saved yet, and a file of its
    // name in the new root is not written over.
    static void noteWorkspacesWithoutFile();
    // After the workspaces have moved to a new root: every selector of the
    // program lists what the new root holds (addListedWorkspaces).
    static void listWorkspacesOfNewRoot();
    QString currentWorkspaceName() const { return currentName; }
    bool isEditing() const { return Editing_Flag != 0; }

    // Test and embedding hooks: the clock behind date names, the two
    // questions (overwrite an existing workspace, delete a workspace) and the
    // two notices (a workspace file could not be written; the model
    // directory cannot be made or listed, told once the selector is shown).
    enum class Question { Overwrite, Delete };
    enum class Notice { NotSaved, DirectoryUnusable };
    using Clock = std::function<QDateTime()>;
    using QuestionBox = std::function<QMessageBox::StandardButton(Question, const QString &name)>;
    using NoticeBox = std::function<void(Notice, const QString &name)>;
    void setClock(Clock clock);
    void setQuestionBox(QuestionBox box);
    void setNoticeBox(NoticeBox box);

    const WorkspaceModelInfo &modelInfo() const { return m_info; }

signals:
    // The parameter model was loaded from a file or reset to its factory
    // defaults: refresh every strip and, when connected, resend everything.
    void UpdataJson_signal();

    // Slots in meta-object order: the row slots, then the text dispatch and
    // the two console commands (public: the consoles connect to them).
private slots:
    void deal_PButtonClicked_ItemNormal(WorkspaceItemNormal *item, const WorkspaceItemNormal::PButtonID &id);
    void deal_PButtonClicked_ItemDefault();
    void deal_PButtonClicked_ItemNew();
    void deal_PButtonClicked_ItemSaveas();

public slots:
    void on_ComboBox_currentTextChanged(QString arg1);
    void control_Saveas();
    void control_Save();

protected:
    Workspace(const WorkspaceModelInfo &info, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupComboBoxPopup();
    void applyComboBoxStyle();
    void addWorkspaceItem(const QString &name);
    void insertWorkspaceItem(const QString &name);
    void appendWorkspaceRow(const QString &name);
    void addSpecialItems();
    QString commitWorkspaceName();
    QString createNewWorkspace();
    void refreshWorkspaceList();
    void deleteWorkspace(WorkspaceItemNormal *item);

    void loadWorkspace(const QString &name);
    void startTyping(int mode, bool takeFocus);
    void commitTyped();
    void leaveEditMode(const QString &selectName);
    void selectName(const QString &name);
    void limitTypedWidth(const QString &text);
    bool resetToFactoryDefaults();
    // The model's own document operations, on workspaceJson.
    bool readDocument(const QByteArray &text);
    QByteArray writeDocument();
    bool saveDocument(const QString &path);
    // Whether the model directory can take workspace files now. One that is
    // missing (it could not be made at start-up, or the workspace root has
    // changed to a folder without it, or it was renamed away) is made first;
    // a loaded current workspace then counts as not saved yet, its file gone
    // with the folder. Every save goes through here, and so does
    // recordLastOpened.
    bool makeDirectoryIfMissing();
    // Writes the console's state as workspace `name` through the model's
    // own save (Replace: a workspace this selector loaded or wrote, the
    // user's Save, Yes to the overwrite question), or only where no file is
    // yet (New: every other name). The model directory is made first.
    enum class Write { New, Replace };
    bool writeCurrentTo(const QString &name, Write how);
    // A file of `name` has been written: a made-up name is a real one now.
    void noteWritten(const QString &name);
    // The workspace not saved yet (m_unsavedName) gets a free name when a
    // file now holds its name; its row and, when current, the current name
    // follow.
    void giveUnsavedAFreeName();
    void noteCurrentWithoutFile();
    // The selectors of every console built.
    static QList<Workspace *> everySelector();
    // Writes the model into the file of workspace `requested`
    // (writeCurrentTo). A workspace not saved yet (also the current one once
    // its folder had to be made again) whose name a file has taken meanwhile
    // is written under its free name.
    bool saveTo(const QString &requested);
    // A save the user asked for (Save, the download options' save, a row's
    // save button): one that writes nothing tells the user.
    bool saveAsked(const QString &name);
    bool isTaken(const QString &name) const;
    QString uniqueName(const QString &base) const;
    QStringList entryTexts() const;
    int specialRowCount() const;
    // Yes or No; NoButton when the question ended with its console unanswered.
    QMessageBox::StandardButton ask(Question question, const QString &name);
    // Shows a notice without waiting for it; it ends with the console.
    void tell(Notice notice, const QString &name);

    const WorkspaceModelInfo &m_info;
    WorkspaceStorage m_storage;
    Clock m_clock;
    QuestionBox m_questionBox;
    NoticeBox m_noticeBox;
    bool m_currentUnreadable = false;   // the current file failed to read or parse, and is not empty
    bool m_directoryUnusable = false;   // the model directory could not be made or listed
    bool m_toldDirectoryUnusable = false;
    QString m_unsavedName;   // a name no file of this selector holds yet: made up, or its file gone (before a root change, or with its folder)
    QValidator *m_nameValidator = nullptr;

    Ui::Workspace *ui;
    std::unique_ptr<WorkspaceJson> workspaceJson;
    QListWidget *popupList = nullptr;
    int32_t editMode = 0;
    QString currentName;
    QString comboStyleSheet;
    uint8_t Loaded_Flag = 0;
    uint8_t NamedSame_Flag = 0;
    WorkspaceItemDefault *itemDefault = nullptr;
    WorkspaceItemNew *itemNew = nullptr;
    WorkspaceitemSaveas *itemSaveas = nullptr;
    QString lastSelectedName;
    uint8_t Editing_Flag = 0;

    static int32_t openRetryCount;
};
