#pragma once

// Small steps the hand-built console forms (ConsoleForm, Ui_MainWindow_Dalvo)
// share while they create their widgets.

#include <QMainWindow>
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

// The console's black ground. The sheet that gives every widget of the form
// a black background sits on the central widget, not on the window: windows
// the console or its pages open (settings and update pages, file dialogs,
// message boxes, menus) are children of the window but never of the central
// widget, so they keep their own looks and stay readable.
inline void paintConsoleGround(QMainWindow *window, QWidget *central)
{
    window->setStyleSheet(QStringLiteral("QMainWindow{background-color: rgb(0, 0, 0);}"));
    central->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
}

} // namespace FormHelpers
