#pragma once

// ADAT strip of the Halcor console above 88199 Hz: four channel meters and
// the blocks "Input 1-4", "Input 5-8", "Playback 1-4", "Playback 5-8".

#include "strips/AdatStrip.h"

namespace Ui { class Digital_L; }

class Digital_L : public AdatStrip
{
    Q_OBJECT
public:
    explicit Digital_L(QWidget *parent = nullptr);
    ~Digital_L() override;

private:
    Ui::Digital_L *ui;
};
