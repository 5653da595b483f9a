/*
 * Shows a dialog whose only content is a picture from the generated form; the two setters pick the
 * Chinese or English title and image, and the form object is deleted with the dialog.
 */
#include "dialogs/MobileNoticeDialog.h"

#include "ui_MobileNoticeDialog.h"

MobileNoticeDialog::MobileNoticeDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::MobileNoticeDialog)
{
    ui->setupUi(this);
}

MobileNoticeDialog::~MobileNoticeDialog()
{
    delete ui;
}

void MobileNoticeDialog::setChineseTexts()
{
    setWindowTitle(QStringLiteral("说明"));
    ui->label_ShowNoticeInfo->setStyleSheet(QStringLiteral("image: url(:/images/MobileNoticeCN.png);"));
}

void MobileNoticeDialog::setEnglishTexts()
{
    setWindowTitle(QStringLiteral("Instructions"));
    ui->label_ShowNoticeInfo->setStyleSheet(QStringLiteral("image: url(:/images/MobileNoticeEN.png);"));
}
