#pragma once

#include <QWidget>

namespace Ui {
class WorkspaceitemSaveas;
}

// Row widget of the Save WorkSpace as... row in a workspace selector's list.
// Its button stays hidden; the selector makes the row emit by calling
// on_PButton_New_clicked() when the row is chosen.
class WorkspaceitemSaveas : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceitemSaveas(QWidget *parent = nullptr);
    ~WorkspaceitemSaveas() override;

signals:
    void PButtonClicked_ItemNew();

public slots:
    void on_PButton_New_clicked();

private:
    Ui::WorkspaceitemSaveas *ui;
};
