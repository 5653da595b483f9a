#pragma once

#include <QWidget>

namespace Ui {
class WorkspaceItemNew;
}

// Row widget of the New WorkSpace row in a workspace selector's list.
// Its button stays hidden; the selector makes the row emit by calling
// on_PButton_New_clicked() when the row is chosen.
class WorkspaceItemNew : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceItemNew(QWidget *parent = nullptr);
    ~WorkspaceItemNew() override;

signals:
    void PButtonClicked_ItemNew();

public slots:
    void on_PButton_New_clicked();

private:
    Ui::WorkspaceItemNew *ui;
};
