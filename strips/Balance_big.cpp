#include "strips/Balance_big.h"

// Gives Knob thinner, round-capped ticks and a thinner disc outline; behaviour is Knob's.
Balance_big::Balance_big(QWidget *parent)
    : Knob(Pens{6, Qt::RoundCap, 5}, parent)
{
}

Balance_big::~Balance_big() = default;
