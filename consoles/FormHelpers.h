#pragma once

// Small steps the hand-built console forms (ConsoleForm, Ui_MainWindow_Dalvo)
// share while they create their widgets.

#include <QString>
#include <QWidget>

namespace FormHelpers {

// w with its object name set (the name tests and style sheets look for).
template <class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// w fixed at width x height.
inline void fixSize(QWidget *w, int width, int height)
{
    w->setMinimumSize(width, height);
    w->setMaximumSize(width, height);
}

} // namespace FormHelpers
