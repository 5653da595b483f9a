// The list rows of the workspace selector: captions by language, the normal
// row's name and the signals of its buttons.

#include "app/Globals.h"
#include "workspace/WorkspaceItemDefault.h"
#include "workspace/WorkspaceItemNew.h"
#include "workspace/WorkspaceItemNormal.h"
#include "workspace/WorkspaceitemSaveas.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Builds each row widget on its own, with no selector, and drives its buttons and slots directly.
class WorkspaceRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void specialRowCaption_data();
    void specialRowCaption();
    void normalRowName();
    void normalRowButtons_data();
    void normalRowButtons();
};

namespace {

// Builds a special row and returns it with its hidden button.
std::unique_ptr<QWidget> makeSpecialRow(const QString &kind)
{
    // Any kind other than "default" or "new" gives the save-as row.
    if (kind == "default")
        return std::make_unique<WorkspaceItemDefault>();
    if (kind == "new")
        return std::make_unique<WorkspaceItemNew>();
    return std::make_unique<WorkspaceitemSaveas>();
}

} // namespace

// The caption follows gSystemSetting.Language when the row is built; an empty language gives the
// English caption, as "English" does.
void WorkspaceRowsTest::specialRowCaption_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Default zh") << "default" << "简体中文" << "恢复默认";
    QTest::newRow("Default en") << "default" << "English" << "Default";
    QTest::newRow("New zh") << "new" << "简体中文" << "新建工作区";
    QTest::newRow("New empty language") << "new" << "" << "New WorkSpace";
    QTest::newRow("Save as zh") << "saveas" << "简体中文" << "另存为工作区";
    QTest::newRow("Save as en") << "saveas" << "English" << "Save WorkSpace as...";
}

void WorkspaceRowsTest::specialRowCaption()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, caption);

    gSystemSetting.Language = language;
    // The row reads the language while it is constructed, so it must be set before this call.
    auto row = makeSpecialRow(kind);
    gSystemSetting.Language = QStringLiteral("English");   // later changes are not followed

    // All three special rows name their button PButton_New, and each keeps it hidden.
    auto *button = row->findChild<QPushButton *>("PButton_New");
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QVERIFY(button->isHidden());

    // The selector makes the row emit by calling its slot directly.
    QSignalSpy spy(row.get(), SIGNAL(PButtonClicked_ItemNew()));
    QVERIFY(QMetaObject::invokeMethod(row.get(), "on_PButton_New_clicked"));
    QCOMPARE(spy.count(), 1);
}

// A new row has an empty name; its Save button starts hidden and its Delete button visible.
void WorkspaceRowsTest::normalRowName()
{
    WorkspaceItemNormal row;
    QCOMPARE(row.workspaceName(), QString());
    row.setWorkspaceName(QStringLiteral("Live 现场"));
    QCOMPARE(row.workspaceName(), QStringLiteral("Live 现场"));
    QVERIFY(row.findChild<QPushButton *>("PButton_Save")->isHidden());
    QVERIFY(!row.findChild<QPushButton *>("PButton_Delete")->isHidden());
}

// The object name of each button and the PButtonID it sends.
void WorkspaceRowsTest::normalRowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::newRow("delete") << "PButton_Delete" << int(WorkspaceItemNormal::Delete);
    QTest::newRow("save") << "PButton_Save" << int(WorkspaceItemNormal::Save);
}

void WorkspaceRowsTest::normalRowButtons()
{
    QFETCH(QString, button);
    QFETCH(int, id);

    WorkspaceItemNormal row;
    row.setWorkspaceName(QStringLiteral("A"));
    QSignalSpy spy(&row, &WorkspaceItemNormal::PButtonClicked_ItemNormal);
    auto *b = row.findChild<QPushButton *>(button);
    // Save starts hidden, so both the button and the row are shown before the click, as for
    // Delete.
    b->show();
    row.show();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The signal carries the row itself and the id of the button clicked.
    QCOMPARE(spy.at(0).at(0).value<WorkspaceItemNormal *>(), &row);
    QCOMPARE(int(spy.at(0).at(1).value<WorkspaceItemNormal::PButtonID>()), id);
}

QTEST_MAIN(WorkspaceRowsTest)
#include "tst_workspace_rows.moc"
