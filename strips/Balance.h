#pragma once

// Pan knob of the mixer strips (see Knob for the behaviour and usage).
// Ticks: pen 12 px with flat caps; disc outline 8 px.

#include "strips/Knob.h"

class Balance : public Knob
{
    Q_OBJECT
public:
    explicit Balance(QWidget *parent = nullptr);
    ~Balance() override;
};
