#pragma once

// Application-wide event filter that lets frameless windows be dragged.
//
// Usage (once, in main, after the QApplication exists):
//     AppInit::Instance()->start(AppInit::Instance());
// Any widget with the dynamic property "canMove" set to true is then moved
// by dragging it with the left mouse button:
//     dialog->setProperty("canMove", true);

#include <QObject>
#include <QPoint>

class AppInit : public QObject
{
    Q_OBJECT
public:
    static AppInit *Instance();

    // Installs `filter` as an event filter on the application object.
    void start(QObject *filter);

    // Before the QApplication exists: keep Qt from loading an OpenGL
    // integration unless the environment asks for one (QT_XCB_GL_INTEGRATION).
    static void avoidUnrequestedOpenGL();

    bool eventFilter(QObject *watched, QEvent *event) override;

    ~AppInit() override;

private:
    explicit AppInit(QObject *parent = nullptr);

    // Drag state: one drag at a time across the program.
    bool m_pressed = false;
    QPoint m_offset;
};
