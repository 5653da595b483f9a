/*
 * Builds the New WorkSpace row from its form, labels its button in Chinese or English by the
 * system setting and hides it; the slot only re-emits.
 */
#include "workspace/WorkspaceItemNew.h"
#include "ui_WorkspaceItemNew.h"

#include "app/Globals.h"

WorkspaceItemNew::WorkspaceItemNew(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WorkspaceItemNew)
{
    ui->setupUi(this);
    ui->PButton_New->setText(gSystemSetting.isChinese() ? QStringLiteral("新建工作区")
                                                        : QStringLiteral("New WorkSpace"));
    ui->PButton_New->hide();
}

WorkspaceItemNew::~WorkspaceItemNew()
{
    delete ui;
}

void WorkspaceItemNew::on_PButton_New_clicked()
{
    emit PButtonClicked_ItemNew();
}
