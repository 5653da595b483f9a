/*
 * A saved workspace's row keeps its workspace name and turns each button click into one
 * PButtonClicked_ItemNormal carrying itself and which button (Save or Delete) fired.
 */
#include "workspace/WorkspaceItemNormal.h"
#include "ui_WorkspaceItemNormal.h"

WorkspaceItemNormal::WorkspaceItemNormal(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WorkspaceItemNormal)
{
    // Registers the enum under its qualified name so the signal's PButtonID argument can travel
    // through queued connections; every row repeats the call.
    qRegisterMetaType<WorkspaceItemNormal::PButtonID>("WorkspaceItemNormal::PButtonID");
    ui->setupUi(this);
    ui->PButton_Save->hide();
}

WorkspaceItemNormal::~WorkspaceItemNormal()
{
    delete ui;
}

QString WorkspaceItemNormal::workspaceName() const
{
    return m_workspaceName;
}

void WorkspaceItemNormal::setWorkspaceName(const QString &name)
{
    m_workspaceName = name;
}

void WorkspaceItemNormal::on_PButton_Delete_clicked()
{
    emit PButtonClicked_ItemNormal(this, Delete);
}

void WorkspaceItemNormal::on_PButton_Save_clicked()
{
    emit PButtonClicked_ItemNormal(this, Save);
}
