/*
 * Builds the Default row from its form, labels its button in Chinese or English by the system
 * setting and hides it; the slot only re-emits PButtonClicked_ItemNew.
 */
#include "workspace/WorkspaceItemDefault.h"
#include "ui_WorkspaceItemDefault.h"

#include "app/Globals.h"

WorkspaceItemDefault::WorkspaceItemDefault(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WorkspaceItemDefault)
{
    ui->setupUi(this);
    ui->PButton_New->setText(gSystemSetting.isChinese() ? QStringLiteral("恢复默认")
                                                        : QStringLiteral("Default"));
    ui->PButton_New->hide();
}

WorkspaceItemDefault::~WorkspaceItemDefault()
{
    delete ui;
}

void WorkspaceItemDefault::on_PButton_New_clicked()
{
    emit PButtonClicked_ItemNew();
}
