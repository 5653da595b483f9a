#pragma once

// The output strips (Output, Output_un) on top of the shared output-side
// strip: the output-kind buttons HP, LINEOUT and AUX, and the Fennic layout
// in which AUX appears and LINEOUT reads "TRS".

#include "strips/OutputSideStrip.h"

class QPushButton;

class OutputStripBase : public OutputSideStrip
{
    Q_OBJECT
public:
    void setHPEnable(bool on);
    void setLINEOUTEnable(bool on);        // icon looks (every model but Fennic)
    void setLINEOUTEnable_TRS(bool on);    // plain looks for the "TRS" text (Fennic)
    void setAUXEnable(bool on);

    // Fennic button layout, then the Fennic menu.
    void buildOutChannelMenu_Fennic() override;

protected:
    explicit OutputStripBase(QWidget *parent = nullptr);
    // Hides AUX until the Fennic layout shows it.
    void initOutputButtons(QPushButton *hp, QPushButton *lineOut, QPushButton *aux);

private slots:
    void on_pushButton_HP_clicked();
    void on_pushButton_LINEOUT_clicked();
    void on_pushButton_AUX_clicked();

private:
    QPushButton *m_hp = nullptr;
    QPushButton *m_lineOut = nullptr;
    QPushButton *m_aux = nullptr;
};
