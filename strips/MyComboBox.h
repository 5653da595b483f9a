#pragma once

// Combo box whose popup can be switched off (while a name is typed into its
// edit field) and whose list always opens scrolled to its top.
//
// Usage:
//     auto *combo = new MyComboBox(parent);
//     combo->setListView(listView);      // optional; see below
//     combo->setPopupEnabled(false);     // the list stays closed
// When setListView was never called the combo box uses its own view.
// The mouse wheel does nothing on it (and on every other combo box of the
// program once NoWheelOnComboFilter is installed).

#include <QComboBox>
#include <QPointer>

class QAbstractItemView;

class MyComboBox : public QComboBox
{
public:
    explicit MyComboBox(QWidget *parent = nullptr);
    ~MyComboBox() override;

    // Keeps the view, takes its model and makes it the popup's view.
    void setListView(QAbstractItemView *view);
    void setPopupEnabled(bool enabled) { m_popupEnabled = enabled; }
    bool popupEnabled() const { return m_popupEnabled; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QAbstractItemView *listView() const;

    QPointer<QAbstractItemView> m_listView;   // not owned
    bool m_popupEnabled = true;
};
