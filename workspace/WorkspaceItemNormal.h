#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class WorkspaceItemNormal;
}

// Row widget of one saved workspace in a selector's list: a (hidden) save
// button and a delete button. The list entry itself shows the name.
class WorkspaceItemNormal : public QWidget
{
    Q_OBJECT

public:
    enum PButtonID { Save = 0, Delete = 1 };
    Q_ENUM(PButtonID)

    explicit WorkspaceItemNormal(QWidget *parent = nullptr);
    ~WorkspaceItemNormal() override;

    QString workspaceName() const;
    void setWorkspaceName(const QString &name);

signals:
    void PButtonClicked_ItemNormal(WorkspaceItemNormal *item, const WorkspaceItemNormal::PButtonID &id);

private slots:
    void on_PButton_Delete_clicked();
    void on_PButton_Save_clicked();

private:
    Ui::WorkspaceItemNormal *ui;
    QString m_workspaceName;
};
