#pragma once

// Application-wide rule: the mouse wheel does nothing on combo boxes (and
// spin boxes). The event is accepted and dropped, so it does not reach the
// widgets below either (a scroll area under the pointer does not scroll).
//
// Usage (once, in main, after the QApplication exists):
//     NoWheelOnComboFilter::install();

#include <QObject>

class NoWheelOnComboFilter : public QObject
{
    Q_OBJECT
public:
    // Installs the one filter on the application object; further calls do
    // nothing. Returns the filter.
    static NoWheelOnComboFilter *install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit NoWheelOnComboFilter(QObject *parent);
};
