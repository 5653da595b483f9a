/*
 * Creates and removes the tray icon kept in the global m_tray, with a Show/Exit menu kept in
 * m_trayMenu. The menu's labels follow the language in use when the menu is first built. A
 * repeated CreateSystemTray only makes the existing icon visible again. DeleteSystemTray deletes
 * the icon but keeps the menu and its actions, so a later create reuses them.
 */
#include "app/SystemTray.h"

#include "app/Globals.h"

#include <QAction>
#include <QDebug>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

void CreateSystemTray()
{
    qDebug() << "测试  CreateSystemTray";
    if (m_tray) {
        qDebug() << "测试  m_tray != nullptr";
        m_tray->setVisible(true);
        return;
    }
    // No parent, so the icon is deleted only by DeleteSystemTray.
    m_tray = new QSystemTrayIcon();
    m_tray->setIcon(QIcon(QStringLiteral(":/images/VX_128x128.png")));
    m_tray->setToolTip(QStringLiteral("Pultrane"));
    m_tray->setVisible(true);

    // The menu and its actions are created once and live until the process ends.
    if (!m_trayMenu) {
        // The labels are fixed here; a later language change does not retranslate them.
        const bool chinese = gSystemSetting.isChinese();
        m_trayMenu = new QMenu();
        m_trayShowAction = new QAction(chinese ? QStringLiteral("显示") : QStringLiteral("Show"), m_trayMenu);
        m_trayQuitAction = new QAction(chinese ? QStringLiteral("退出") : QStringLiteral("Exit"), m_trayMenu);
        m_trayMenu->setStyleSheet(QStringLiteral(
            "QMenu {background-color: rgb(0, 0, 0);color: rgb(216,216,216);font-size: 12px;"
            "border: 1px solid rgb(172, 172, 172);border-radius: 3px; }"
            "QMenu::item {background-color: transparent;border-bottom: 1px solid rgb(172, 172, 172);"
            "padding:5px 20px;margin:0px 0px; }"
            "QMenu::item:selected {background-color: rgb(66,66,66); }"));
        m_trayMenu->addAction(m_trayShowAction);
        m_trayMenu->addAction(m_trayQuitAction);
    }
    m_tray->setContextMenu(m_trayMenu);
}

void DeleteSystemTray()
{
    if (!m_tray)
        return;
    m_tray->hide();
    delete m_tray;
    m_tray = nullptr;
}
