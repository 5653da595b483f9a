#pragma once

// A label of an input strip that lies on its strip's frame, which is one
// plain colour there; the frame's style sheet gives that colour to
// everything in the frame, so it is this label's window colour too. The
// label paints that ground itself and is opaque.
//
// The strips' forms promote their peak texts (lablevolume_num,
// lablevolume_num_2) and the scale labels over the texts' bottom row
// (label_keduL1, label_keduL1_2). A new peak then repaints the text alone:
// what lies beneath it is not painted, and Qt needs no pass through the
// window to paint what lies over it, since the scale label and the lamp
// there (a MeterBar with its pictures, see OverloadLamp) are opaque too.
// Halcor at the default interface size: about 200,000 instructions a new
// peak, against 490,000 with a see-through scale label over the text and
// 820,000 with a see-through text.
//
// Only for labels on a plain ground of their window colour.

#include <QLabel>

class PlainGroundLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PlainGroundLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
