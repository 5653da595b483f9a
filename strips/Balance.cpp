#include "strips/Balance.h"

// Gives Knob its tick and disc pen widths; all behaviour stays in Knob.
Balance::Balance(QWidget *parent)
    : Knob(Pens{12, Qt::FlatCap, 8}, parent)
{
}

Balance::~Balance() = default;
