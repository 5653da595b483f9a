#pragma once

// Gain knob of the input strips and the consoles' level knobs (see Knob for
// the behaviour and usage). Ticks: pen 6 px with round caps; disc outline 5 px.

#include "strips/Knob.h"

class Balance_big : public Knob
{
    Q_OBJECT
public:
    explicit Balance_big(QWidget *parent = nullptr);
    ~Balance_big() override;
};
