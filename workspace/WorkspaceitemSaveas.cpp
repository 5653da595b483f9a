/*
 * Row widget whose button, labelled with the save-as text in the interface language and kept
 * hidden, relays its click as PButtonClicked_ItemNew.
 */
#include "workspace/WorkspaceitemSaveas.h"
#include "ui_WorkspaceitemSaveas.h"

#include "app/Globals.h"

WorkspaceitemSaveas::WorkspaceitemSaveas(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WorkspaceitemSaveas)
{
    ui->setupUi(this);
    ui->PButton_New->setText(gSystemSetting.isChinese() ? QStringLiteral("另存为工作区")
                                                        : QStringLiteral("Save WorkSpace as..."));
    ui->PButton_New->hide();
}

WorkspaceitemSaveas::~WorkspaceitemSaveas()
{
    delete ui;
}

void WorkspaceitemSaveas::on_PButton_New_clicked()
{
    emit PButtonClicked_ItemNew();
}
