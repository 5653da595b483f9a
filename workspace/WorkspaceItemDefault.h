#pragma once

#include <QWidget>

namespace Ui {
class WorkspaceItemDefault;
}

// Row widget of the Default row (back to the factory settings) in a workspace selector's list.
// Its button stays hidden; the selector makes the row emit by calling
// on_PButton_New_clicked() when the row is chosen.
class WorkspaceItemDefault : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceItemDefault(QWidget *parent = nullptr);
    ~WorkspaceItemDefault() override;

signals:
    void PButtonClicked_ItemNew();

public slots:
    void on_PButton_New_clicked();

private:
    Ui::WorkspaceItemDefault *ui;
};
