#include "workspace/Workspace.h"
#include "ui_Workspace.h"

#include "app/GlobalFont.h"
#include "app/Globals.h"
#include "app/OwnedDialog.h"
#include "strips/NoContextMenuScrollBar.h"
#include "workspace/WorkspaceItemDefault.h"
#include "workspace/WorkspaceItemNew.h"
#include "workspace/WorkspaceJson.h"
#include "workspace/WorkspaceitemSaveas.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <utility>

int32_t Workspace::openRetryCount = 0;

namespace {

const char *const kListStyle =
    "QListWidget{outline:0px; border-radius:0px; background:#2e2e2e; padding-top:0px; padding-bottom:0px;}"
    "QListWidget::item{margin-top:4px; margin-bottom:4px; height:16px;}";

const char *const kComboStyle =
    "QComboBox{border:none; border-radius:0px; color:rgb(216,216,216);}"
    "QComboBox:hover{border:2px solid gray; border-radius:5px; color:#ffffff;}"
    "QComboBox:editable{border:2px solid gray; border-radius:5px; color:#ffffff;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{image:url(:/images/down_arrow.png); width:10px;}"
    "QComboBox QAbstractItemView{outline:0px solid gray; color:#d8d8d8; background-color:#2e2e2e;"
    " selection-color:black; selection-background-color:#a1a1a1;}"
    "QComboBox QAbstractItemView::item:hover{color:#d8d8d8; background-color:#a1a1a1;}"
    "QComboBox QAbstractItemView::item:selected{color:#d8d8d8; background-color:#a1a1a1;}"
    "QComboBox QScrollBar:vertical{background-color:#2e2e2e; border-radius:0px; padding-top:3px;"
    " padding-bottom:3px; width:10px;}"
    "QComboBox QScrollBar::handle:vertical{width:10px; border-radius:5px; background-color:rgb(112,112,112);}"
    "QComboBox QScrollBar::handle:vertical:hover{background-color:rgb(112,112,112);}"
    "QComboBox QScrollBar::add-line:vertical{border:none;}"
    "QComboBox QScrollBar::sub-line:vertical{border:none;}"
    "QComboBox QScrollBar::add-page:vertical{background:none;}"
    "QComboBox QScrollBar::sub-page:vertical{background:none;}";

// Characters a workspace name may not hold: they cannot be part of a file
// name on every platform, and control characters are never wanted.
const char *const kNamePattern = "^[^\\\\*?\"<>|/\\x00-\\x1f\\x7f]+$";

constexpr int kTypedWidthLimit = 120;

void applyFont(QWidget *widget, int pixels)
{
    gFont.save();
    gFont.setPixelSize(pixels);
    widget->setFont(gFont.font());
    gFont.restore();
}

bool isDefaultText(const QString &t)
{
    return t == QStringLiteral("恢复默认") || t == QStringLiteral("Default");
}
bool isNewText(const QString &t)
{
    return t == QStringLiteral("新建工作区") || t == QStringLiteral("New WorkSpace");
}
bool isSaveasText(const QString &t)
{
    return t == QStringLiteral("另存为工作区") || t == QStringLiteral("Save WorkSpace as...");
}

} // namespace

Workspace::Workspace(QWidget *parent)
    : Workspace(WorkspaceModelInfo::dalvo(), parent)
{
}

Workspace::Workspace(const WorkspaceModelInfo &info, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
    , m_storage(info)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , ui(new Ui::Workspace)
    , workspaceJson(std::make_unique<WorkspaceJson>())
{
    setObjectName(m_info.className);
    ui->setupUi(this);
    resize(m_info.formSize);
    currentName = QStringLiteral("Default");
    setupComboBoxPopup();
}

Workspace::~Workspace()
{
    delete ui;
}

void Workspace::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void Workspace::setQuestionBox(QuestionBox box)
{
    m_questionBox = std::move(box);
}

void Workspace::setNoticeBox(NoticeBox box)
{
    m_noticeBox = std::move(box);
}

// ---- construction and looks ------------------------------------------------

void Workspace::setupComboBoxPopup()
{
    popupList = new QListWidget(this);
    popupList->setVerticalScrollBar(new NoContextMenuScrollBar(nullptr));
    popupList->setStyleSheet(QString::fromLatin1(kListStyle));
    comboStyleSheet = QString::fromLatin1(kComboStyle);

    ui->ComboBox->setListView(popupList);
    ui->ComboBox->setEditable(false);
    ui->ComboBox->setInsertPolicy(QComboBox::NoInsert);
    applyComboBoxStyle();

    ui->ComboBox->installEventFilter(this);
    installEventFilter(this);
    {
        const QSignalBlocker block(ui->ComboBox);
        ui->ComboBox->clear();
    }
    ui->ComboBox->setDuplicatesEnabled(false);
}

void Workspace::applyComboBoxStyle()
{
    ui->ComboBox->setStyleSheet(comboStyleSheet);
    QWidget *popup = ui->ComboBox->view()->window();
    if (popup && popup != window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
    applyFont(this, 11);
    applyFont(ui->ComboBox, 11);
    applyFont(popupList, 11);
}

// ---- rows --------------------------------------------------------------------

void Workspace::addWorkspaceItem(const QString &name)
{
    if (!m_storage.fileExists(name)) {
        qDebug().noquote() << "!file.exists()    " << name;
        writeCurrentTo(name, Write::New);
    }
    appendWorkspaceRow(name);
}

// One list entry for a workspace: the name as its text, a normal row widget
// holding the same name.
void Workspace::appendWorkspaceRow(const QString &name)
{
    const QSignalBlocker block(ui->ComboBox);
    auto *item = new QListWidgetItem(name);
    popupList->addItem(item);
    auto *row = new WorkspaceItemNormal(this);
    row->setWorkspaceName(name);
    popupList->setItemWidget(item, row);
    connect(row, &WorkspaceItemNormal::PButtonClicked_ItemNormal, this, &Workspace::deal_PButtonClicked_ItemNormal);
}

int Workspace::specialRowCount() const
{
    const int count = ui->ComboBox->count();
    int n = 0;
    while (n < 3 && n < count && WorkspaceStorage::isSpecialText(ui->ComboBox->itemText(count - 1 - n)))
        ++n;
    return n;
}

void Workspace::insertWorkspaceItem(const QString &name)
{
    const QSignalBlocker block(ui->ComboBox);
    for (int n = specialRowCount(); n > 0; --n)
        ui->ComboBox->removeItem(ui->ComboBox->count() - 1);
    appendWorkspaceRow(name);
    addSpecialItems();
}

void Workspace::addSpecialItems()
{
    const QSignalBlocker block(ui->ComboBox);
    const bool zh = gSystemSetting.isChinese();

    auto *defaultItem = new QListWidgetItem(zh ? QStringLiteral("恢复默认") : QStringLiteral("Default"));
    popupList->addItem(defaultItem);
    itemDefault = new WorkspaceItemDefault(this);
    popupList->setItemWidget(defaultItem, itemDefault);
    connect(itemDefault, &WorkspaceItemDefault::PButtonClicked_ItemNew, this, &Workspace::deal_PButtonClicked_ItemDefault);

    auto *newItem = new QListWidgetItem(zh ? QStringLiteral("新建工作区") : QStringLiteral("New WorkSpace"));
    popupList->addItem(newItem);
    itemNew = new WorkspaceItemNew(this);
    popupList->setItemWidget(newItem, itemNew);
    connect(itemNew, &WorkspaceItemNew::PButtonClicked_ItemNew, this, &Workspace::deal_PButtonClicked_ItemNew);

    auto *saveasItem = new QListWidgetItem(zh ? QStringLiteral("另存为工作区") : QStringLiteral("Save WorkSpace as..."));
    popupList->addItem(saveasItem);
    itemSaveas = new WorkspaceitemSaveas(this);
    popupList->setItemWidget(saveasItem, itemSaveas);
    connect(itemSaveas, &WorkspaceitemSaveas::PButtonClicked_ItemNew, this, &Workspace::deal_PButtonClicked_ItemSaveas);
}

QStringList Workspace::entryTexts() const
{
    QStringList texts;
    for (int i = 0; i < ui->ComboBox->count(); ++i)
        texts << ui->ComboBox->itemText(i);
    return texts;
}

void Workspace::selectName(const QString &name)
{
    const QSignalBlocker block(ui->ComboBox);
    const int index = ui->ComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->ComboBox->setCurrentIndex(index);
}

// ---- storage -----------------------------------------------------------------

bool Workspace::resetToFactoryDefaults()
{
    if (!m_info.applyFactoryDefaults(m_info.consoleModel())) {
        qWarning().noquote() << "workspace: no parameter model for" << m_info.modelName;
        return false;
    }
    return true;
}

bool Workspace::readDocument(const QByteArray &text)
{
    return (workspaceJson.get()->*m_info.readDocument)(text);
}

QByteArray Workspace::writeDocument()
{
    return (workspaceJson.get()->*m_info.writeDocument)();
}

bool Workspace::saveDocument(const QString &path)
{
    return (workspaceJson.get()->*m_info.saveDocument)(path);
}

bool Workspace::writeCurrentTo(const QString &name, Write how)
{
    if (!makeDirectoryIfMissing())
        return false;
    const bool ok = how == Write::Replace ? saveDocument(m_storage.filePath(name))
                                          : m_storage.createWorkspace(name, writeDocument());
    if (ok)
        noteWritten(name);
    return ok;
}

void Workspace::noteWritten(const QString &name)
{
    if (name == m_unsavedName)
        m_unsavedName.clear();
}

bool Workspace::makeDirectoryIfMissing()
{
    if (!m_storage.isDirectoryUsable()) {
        // A folder that could not be made at start-up, or a workspace root
        // changed to one that has no folder of this model yet: it is made
        // now, single level, and the workspace that is current stays as it
        // is, with the user's parameters.
        // A loaded workspace's file went with a folder that is gone (renamed
        // away, say): it counts as not saved yet, so that a file of its name
        // that the making moves in (Dalvo's old root files) is not written
        // over.
        if (Loaded_Flag == 1 && !QFileInfo(m_storage.directoryPath()).isDir())
            noteCurrentWithoutFile();
        bool created = false;
        if (!m_storage.ensureDirectory(&created))
            return false;
        qDebug().noquote() << "workspace: the directory of" << m_info.modelName << "is now"
                           << m_storage.directoryPath();
        // Dalvo's old root files have just moved in.
        if (created)
            addListedWorkspaces();
    }
    m_directoryUnusable = false;
    return true;
}

void Workspace::initWorkspace()
{
    m_directoryUnusable = !m_storage.prepareDirectoryAndDefaults(m_info.consoleModel(), [this] { return writeDocument(); });
    refreshWorkspaceList();
    if (m_directoryUnusable) {
        // No file was read: the model holds the factory defaults, and the
        // console shows and sends them as after a load. The user is told
        // once the selector is on screen.
        qWarning().noquote() << "workspace: no workspace of" << m_info.modelName << "can be kept in"
                             << m_storage.directoryPath();
        emit UpdataJson_signal();
    }

    if (m_info.isHalcor)
        qDebug().noquote() << "加载工作空间 成功 ";
    applyFont(this, m_info.widgetFontPx);
    if (m_info.isHalcor)
        applyComboBoxStyle();
}

void Workspace::refreshWorkspaceList()
{
    QString lastOpened = gSystemSetting.*(m_info.lastOpened);
    {
        const QSignalBlocker block(ui->ComboBox);
        popupList->clear();
        itemDefault = nullptr;
        itemNew = nullptr;
        itemSaveas = nullptr;

        const QStringList names = m_storage.listWorkspaceNames();
        if (names.isEmpty()) {
            lastOpened = createNewWorkspace();
        } else {
            for (const QString &name : names)
                addWorkspaceItem(name);
            addSpecialItems();
            if (!names.contains(lastOpened))
                lastOpened = names.last();
        }
        selectName(lastOpened);
    }
    // While the model directory cannot be used, the name shown was made up
    // and has no file: the settings keep the name they had, so that no
    // writer of the settings file stores it and the user's workspace opens
    // again once the folder is back.
    if (lastOpened != m_unsavedName)
        gSystemSetting.*(m_info.lastOpened) = lastOpened;
    on_ComboBox_currentTextChanged(lastOpened);
}

QString Workspace::uniqueName(const QString &base) const
{
    return m_storage.uniqueName(base, entryTexts());
}

bool Workspace::isTaken(const QString &name) const
{
    return m_storage.isTaken(name, entryTexts());
}

QString Workspace::createNewWorkspace()
{
    // The folder first, as for Save As: Dalvo's old root files that its
    // making moves in take their names before the date name is chosen.
    makeDirectoryIfMissing();
    const QString name = uniqueName(WorkspaceStorage::dateName(m_clock(), gSystemSetting.isChinese()));
    if (!writeCurrentTo(name, Write::New)) {
        qDebug().noquote() << " 文件无法打开";
        m_unsavedName = name;
    }
    insertWorkspaceItem(name);
    {
        const QSignalBlocker block(ui->ComboBox);
        selectName(name);
        ui->ComboBox->setEditable(false);
    }
    ui->ComboBox->setStyleSheet(comboStyleSheet);
    return name;
}

void Workspace::loadWorkspace(const QString &name)
{
    lastSelectedName = name;
    // The outgoing workspace is saved, except on the very first load.
    if (Loaded_Flag != 1)
        Loaded_Flag = 1;
    else
        autoSaveWorkspace();

    qDebug().noquote() << "当前选项" << name;
    currentName = name;
    m_currentUnreadable = false;

    if (!m_storage.fileExists(name)) {
        qDebug().noquote() << " 该文件不存在 ";
        // Gone for a moment (a sync client replaces files by delete and
        // rename): nothing was read, so nothing of the console's state is
        // auto-saved over it once it is back. A made-up name has no file yet
        // and is saved as soon as its folder can be used.
        if (name != m_unsavedName)
            m_currentUnreadable = true;
        return;
    }
    QByteArray text;
    if (!m_storage.readWorkspace(name, &text)) {
        m_currentUnreadable = true;
        return;
    }
    qDebug().noquote() << "第一步 读取文件";
    // A document that does not parse is kept from auto-saves; an empty one
    // holds nothing to keep. Either way the console keeps its state.
    if (!readDocument(text))
        m_currentUnreadable = !WorkspaceJson::holdsNothing(text);
    emit UpdataJson_signal();
}

bool Workspace::saveWorkspace()
{
    if (!m_info.isHalcor)
        qDebug().noquote() << " 另存为一个新的工作区 并且该工作区（命名特殊）";
    return saveAsked(currentName);
}

bool Workspace::saveTo(const QString &requested)
{
    // A workspace not saved yet is listed against the folder first: a file
    // that has taken its name meanwhile gives it a free one, which is what
    // is written, and only where no file is (one made since the listing is
    // another's and stays). `requested` may be currentName itself, which
    // that renames.
    const bool wasUnsaved = requested == m_unsavedName;
    const bool isCurrent = requested == currentName;
    // Making the folder again counts the current workspace as not saved yet.
    if (!makeDirectoryIfMissing())
        return false;
    const bool unsaved = wasUnsaved || (isCurrent && currentName == m_unsavedName);
    if (unsaved)
        addListedWorkspaces();
    const QString name = unsaved ? m_unsavedName : requested;
    const bool ok = writeCurrentTo(name, unsaved ? Write::New : Write::Replace);
    // A successful save replaces whatever could not be read before.
    if (ok && name == currentName)
        m_currentUnreadable = false;
    return ok;
}

bool Workspace::saveAsked(const QString &name)
{
    if (saveTo(name))
        return true;
    tell(Notice::NotSaved, name);
    return false;
}

void Workspace::autoSaveWorkspace()
{
    if (gSystemSetting.AutoSaveWorkspace != 1)
        return;
    if (Loaded_Flag != 1)
        return;
    if (m_currentUnreadable) {
        qDebug().noquote() << "workspace: not auto-saving" << currentName << "(it could not be read)";
        return;
    }
    if (!m_info.isHalcor)
        qDebug().noquote() << " 另存为一个新的工作区 并且该工作区（命名特殊）";
    saveTo(currentName);
}

void Workspace::recordLastOpened()
{
    // Without its directory the model has no workspace to save into; a
    // directory that is only missing (a new root) is made here.
    if (!makeDirectoryIfMissing()) {
        qWarning().noquote() << "workspace: the directory of" << m_info.modelName
                             << "cannot be listed; nothing of it is recorded";
        return;
    }
    autoSaveWorkspace();
    if (currentName == m_unsavedName) {
        qDebug().noquote() << "workspace:" << currentName << "was never saved; the last opened stays"
                           << gSystemSetting.*(m_info.lastOpened);
        return;
    }
    gSystemSetting.*(m_info.lastOpened) = currentName;
    m_info.writeLastOpened();
}

void Workspace::addListedWorkspaces()
{
    const QStringList listed = m_storage.listWorkspaceNames();
    giveUnsavedAFreeName();
    const QStringList shown = entryTexts();
    QStringList added;
    for (const QString &name : listed) {
        if (!shown.contains(name))
            added << name;
    }
    if (added.isEmpty())
        return;
    // Only the special rows go and come back (they stay last), so the
    // current row, or a name being typed, stays.
    const QSignalBlocker block(ui->ComboBox);
    for (int n = specialRowCount(); n > 0; --n)
        ui->ComboBox->removeItem(ui->ComboBox->count() - 1);
    for (const QString &name : added)
        appendWorkspaceRow(name);
    addSpecialItems();
}

void Workspace::giveUnsavedAFreeName()
{
    if (m_unsavedName.isEmpty() || !m_storage.fileExists(m_unsavedName))
        return;
    const QString taken = m_unsavedName;
    const QString fresh = uniqueName(taken);
    qDebug().noquote() << "workspace:" << taken << "now names a file this console never wrote; its unsaved state is"
                       << fresh;
    const QSignalBlocker block(ui->ComboBox);
    const int index = ui->ComboBox->findText(taken, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        ui->ComboBox->setItemText(index, fresh);
        if (auto *row = qobject_cast<WorkspaceItemNormal *>(popupList->itemWidget(popupList->item(index))))
            row->setWorkspaceName(fresh);
    }
    if (currentName == taken)
        currentName = fresh;
    if (lastSelectedName == taken)
        lastSelectedName = fresh;
    m_unsavedName = fresh;
}

void Workspace::noteCurrentWithoutFile()
{
    if (WorkspaceStorage::isSpecialText(currentName) || m_storage.fileExists(currentName))
        return;
    qDebug().noquote() << "workspace:" << currentName << "has no file in" << m_storage.directoryPath()
                       << "; it counts as not saved yet";
    m_unsavedName = currentName;
}

QList<Workspace *> Workspace::everySelector()
{
    QList<Workspace *> selectors;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *selector = qobject_cast<Workspace *>(widget))
            selectors << selector;
    }
    return selectors;
}

void Workspace::noteWorkspacesWithoutFile()
{
    for (Workspace *selector : everySelector())
        selector->noteCurrentWithoutFile();
}

void Workspace::listWorkspacesOfNewRoot()
{
    for (Workspace *selector : everySelector())
        selector->addListedWorkspaces();
}

void Workspace::control_Save()
{
    qDebug().noquote() << "  WorkSpace 执行保存 dang前页面的操作 : " << currentName;
    saveAsked(currentName);
}

void Workspace::deleteWorkspace(WorkspaceItemNormal *item)
{
    const QString name = item->workspaceName();
    QComboBox *combo = ui->ComboBox;
    const int workspaceRows = combo->count() - specialRowCount();

    if (workspaceRows <= 1) {
        m_storage.removeWorkspace(name);
        resetToFactoryDefaults();
        Loaded_Flag = 0;
        // The deleted row goes first, so that the new date name may take the
        // deleted one's place (same minute) instead of becoming "(1)".
        {
            const QSignalBlocker block(combo);
            for (int i = combo->count() - 1; i >= 0; --i) {
                if (combo->itemText(i) == name)
                    combo->removeItem(i);
            }
        }
        const QString fresh = createNewWorkspace();
        on_ComboBox_currentTextChanged(fresh);
        selectName(fresh);
    } else {
        const bool wasCurrent = name == currentName;
        {
            const QSignalBlocker block(combo);
            for (int i = combo->count() - 1; i >= 0; --i) {
                if (combo->itemText(i) == name)
                    combo->removeItem(i);
            }
        }
        m_storage.removeWorkspace(name);
        if (wasCurrent) {
            // The deleted workspace is gone: nothing of it is saved again.
            Loaded_Flag = 0;
            const QString first = combo->itemText(0);
            selectName(first);
            on_ComboBox_currentTextChanged(first);
        } else {
            selectName(currentName);
        }
    }
    combo->hidePopup();
}

// ---- dispatch of the shown text --------------------------------------------

void Workspace::on_ComboBox_currentTextChanged(QString arg1)
{
    if (Editing_Flag == 0 && WorkspaceStorage::isSpecialText(arg1)) {
        if (isDefaultText(arg1)) {
            // Back to the workspace that stays current; save it first as a
            // switch would, then reset the model.
            selectName(lastSelectedName);
            autoSaveWorkspace();
            if (itemDefault)
                itemDefault->on_PButton_New_clicked();
        } else if (isNewText(arg1)) {
            if (itemNew)
                itemNew->on_PButton_New_clicked();
        } else if (isSaveasText(arg1)) {
            if (itemSaveas)
                itemSaveas->on_PButton_New_clicked();
        }
        return;
    }
    if (!arg1.isEmpty() && NamedSame_Flag == 0 && Editing_Flag == 0) {
        loadWorkspace(arg1);
        return;
    }
    limitTypedWidth(arg1);
}

void Workspace::limitTypedWidth(const QString &text)
{
    const QFontMetrics metrics(ui->ComboBox->font());
    int width = 0;
    int keep = 0;
    for (int i = 0; i < text.size(); ++i) {
        width += metrics.horizontalAdvance(text.at(i));
        if (i > 0 && width > kTypedWidthLimit)
            break;
        keep = i + 1;
    }
    const QString part = text.left(keep);
    qDebug().noquote() << "Extracted String (Width = " << kTypedWidthLimit << "): " << part;
    if (part != text && ui->ComboBox->isEditable())
        ui->ComboBox->setEditText(part);
}

void Workspace::deal_PButtonClicked_ItemDefault()
{
    qDebug().noquote() << "点击之后需要将该工作区恢复到默认";
    if (resetToFactoryDefaults())
        emit UpdataJson_signal();
}

// ---- typing a name -------------------------------------------------------------

void Workspace::deal_PButtonClicked_ItemNew()
{
    qDebug().noquote() << "新增加工作区控件 的槽函数";
    startTyping(1, m_info.isHalcor);
}

void Workspace::deal_PButtonClicked_ItemSaveas()
{
    qDebug().noquote() << "另存为工作区控件 的槽函数1";
    startTyping(2, m_info.isHalcor);
}

void Workspace::control_Saveas()
{
    ui->ComboBox->setFocus(Qt::OtherFocusReason);
    qDebug().noquote() << "另存为工作区控件 的槽函数1";
    startTyping(2, true);
}

void Workspace::startTyping(int mode, bool takeFocus)
{
    QComboBox *combo = ui->ComboBox;
    {
        const QSignalBlocker block(combo);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->hidePopup();
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    if (takeFocus)
        combo->setFocus(Qt::OtherFocusReason);
    combo->setStyleSheet(comboStyleSheet);
    if (!m_nameValidator)
        m_nameValidator = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kNamePattern)), this);
    combo->setValidator(m_nameValidator);
    if (takeFocus)
        combo->setFocus(Qt::OtherFocusReason);
    editMode = mode;
    ui->ComboBox->setPopupEnabled(false);
    Editing_Flag = 1;
}

void Workspace::leaveEditMode(const QString &select)
{
    {
        const QSignalBlocker block(ui->ComboBox);
        ui->ComboBox->setEditable(false);
        selectName(select);
    }
    ui->ComboBox->setStyleSheet(comboStyleSheet);
}

void Workspace::commitTyped()
{
    ui->ComboBox->setPopupEnabled(true);
    Editing_Flag = 0;
    const QString name = commitWorkspaceName();
    if (name.isEmpty())
        return;   // the commit failed; nothing changes
    on_ComboBox_currentTextChanged(name);
    if (editMode == 1) {
        qDebug().noquote() << "点击之后需要将该工作区恢复到默认";
        resetToFactoryDefaults();
        emit UpdataJson_signal();
        if (!m_info.isHalcor)
            qDebug().noquote() << " 另存为一个新的工作区 并且该工作区（命名特殊）";
        saveWorkspace();
    }
}

QString Workspace::commitWorkspaceName()
{
    qDebug().noquote() << "   测试先后顺序     1";
    const QString typed = ui->ComboBox->currentText();
    // The folder is made before the name is checked: making Dalvo's moves
    // its old root files in, and a name one of them holds is asked about.
    makeDirectoryIfMissing();
    QString name;
    if (typed.isEmpty()) {
        const QString base = WorkspaceStorage::dateName(m_clock(), gSystemSetting.isChinese());
        qDebug().noquote() << "Newname " << base;
        for (const QString &entry : entryTexts())
            qDebug().noquote() << "ui->ComboBox->itemText(i) " << entry;
        name = uniqueName(base);
    } else if (isTaken(typed)) {
        QMessageBox::StandardButton answer = QMessageBox::No;
        if (!WorkspaceStorage::isSpecialText(typed)) {
            // A special row's text can never be overwritten: it is not a file.
            qDebug().noquote() << "NamedSame_Flag = true; ";
            NamedSame_Flag = 1;
            answer = ask(Question::Overwrite, typed);
            NamedSame_Flag = 0;
        }
        if (answer == QMessageBox::NoButton) {
            // The question went with its console: no answer, nothing written.
            qDebug().noquote() << "overwrite question ended unanswered, keeping" << currentName;
            leaveEditMode(currentName);
            return QString();
        }
        if (answer == QMessageBox::Yes) {
            // The new content replaces the old file only once it is written.
            if (!writeCurrentTo(typed, Write::Replace)) {
                // Nothing was overwritten: stay on the current workspace and keep
                // the user's parameters (loading the old file would replace them).
                qDebug().noquote() << "overwrite failed, keeping" << currentName;
                leaveEditMode(currentName);
                tell(Notice::NotSaved, typed);
                return QString();
            }
            if (ui->ComboBox->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                insertWorkspaceItem(typed);
            leaveEditMode(typed);
            emit UpdataJson_signal();
            return typed;
        }
        name = uniqueName(typed);
    } else {
        name = typed;
    }

    qDebug().noquote() << " Text = " << name;
    if (!writeCurrentTo(name, Write::New)) {
        if (typed.isEmpty() || openRetryCount % 1000 == 0)
            qDebug().noquote() << " file.open 卡死";
        ++openRetryCount;
        // No file holds the new name: the current workspace stays current,
        // with the user's parameters, and the user is told.
        qDebug().noquote() << "new workspace not written, keeping" << currentName;
        leaveEditMode(currentName);
        tell(Notice::NotSaved, name);
        return QString();
    }
    insertWorkspaceItem(name);
    leaveEditMode(name);
    return name;
}

// ---- row buttons and questions ------------------------------------------------

void Workspace::deal_PButtonClicked_ItemNormal(WorkspaceItemNormal *item, const WorkspaceItemNormal::PButtonID &id)
{
    if (!item)
        return;
    if (id == WorkspaceItemNormal::Delete) {
        if (ask(Question::Delete, item->workspaceName()) == QMessageBox::Yes)
            deleteWorkspace(item);
    } else if (id == WorkspaceItemNormal::Save) {
        saveAsked(item->workspaceName());
    }
}

QMessageBox::StandardButton Workspace::ask(Question question, const QString &name)
{
    if (m_questionBox)
        return m_questionBox(question, name);

    const bool zh = gSystemSetting.isChinese();
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    QMessageBox box(question == Question::Overwrite ? QMessageBox::Warning : QMessageBox::Question,
                    QString(), QString(), QMessageBox::Yes | QMessageBox::No, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (question == Question::Overwrite) {
        box.setWindowTitle(zh ? QStringLiteral("警告") : QStringLiteral("Warning"));
        box.setText(zh ? QStringLiteral("工作区 ") + quoted + QStringLiteral(" 已存在\n是否要覆盖工作区？")
                       : QStringLiteral("Workspace ") + quoted
                             + QStringLiteral(" already exists \nDo you want to overwrite the workspace?"));
    } else {
        box.setWindowTitle(zh ? QStringLiteral("删除工作区") : QStringLiteral("Delete workspace"));
        box.setText(zh ? QStringLiteral("是否确定要删除工作区:") + quoted
                       : QStringLiteral("Are you sure to remove workspace:") + quoted);
    }
    if (zh) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    }
    if (question == Question::Delete && m_info.centresDeleteQuestion) {
        if (QWidget *active = QApplication::activeWindow()) {
            const QRect rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.sizeHint(), active->geometry());
            box.move(rect.center() - QPoint(180, 100));
        }
    }
    // The question ends with the console it was asked from; an answer given
    // after that deletes and overwrites nothing.
    return QMessageBox::StandardButton(OwnedDialog::exec(&box, this));
}

void Workspace::tell(Notice notice, const QString &name)
{
    if (m_noticeBox) {
        m_noticeBox(notice, name);
        return;
    }
    const bool zh = gSystemSetting.isChinese();
    QString title = zh ? QStringLiteral("警告") : QStringLiteral("Warning");
    QString text;
    if (notice == Notice::DirectoryUnusable) {
        title = WorkspaceStorage::unwritableFolderTitle();
        text = WorkspaceStorage::unwritableFolderText() + QStringLiteral("\n") + name;
    } else {
        const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
        text = zh ? QStringLiteral("工作区 ") + quoted + QStringLiteral(" 无法保存")
                  : QStringLiteral("Workspace ") + quoted + QStringLiteral(" could not be saved");
    }
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, nullptr,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    OwnedDialog::bind(box, this);
    box->show();
}

void Workspace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_directoryUnusable && !m_toldDirectoryUnusable) {
        m_toldDirectoryUnusable = true;
        // After the window has come up.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                tell(Notice::DirectoryUnusable, QDir::toNativeSeparators(m_storage.directoryPath()));
            else
                m_toldDirectoryUnusable = false;   // told at the next show
        });
    }
}

// ---- keys ------------------------------------------------------------------------

bool Workspace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Editing_Flag == 1)
                commitTyped();
            return true;
        }
        if (key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}
