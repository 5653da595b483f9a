#pragma once

// The picture that tells how to switch an interface out of mobile-application
// mode. The connection dialog owns one and shows it on request.

#include <QDialog>

namespace Ui {
class MobileNoticeDialog;
}

class MobileNoticeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MobileNoticeDialog(QWidget *parent = nullptr);
    ~MobileNoticeDialog() override;

    void setChineseTexts();
    void setEnglishTexts();

private:
    Ui::MobileNoticeDialog *ui;
};
