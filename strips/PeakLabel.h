#pragma once

// The peak text of an input strip ("-12"). It lies on its strip's frame,
// which is one plain colour there; the frame's style sheet gives that colour
// to everything in the frame, so it is this label's window colour too. The
// label paints that ground itself and is opaque: a new peak repaints the
// text and what lies over it, not every frame of the window beneath it
// (Halcor at the default interface size: about 370,000 instructions a new
// peak instead of 820,000).
//
// Only for labels on a plain ground of their window colour: the strips'
// forms promote their peak texts (lablevolume_num, lablevolume_num_2).

#include <QLabel>

class PeakLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PeakLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
