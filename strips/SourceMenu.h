#pragma once

// Source selector of the output-side strips (Output, Output_un, Loopback,
// Loopback_un): the tool button's menu with the submenus Mixer, Input and
// Playback, the labels of every source code per model, and the button's
// look for the source shown.
//
// Usage in a strip:
//     m_source = new SourceMenu(ui->toolButton, SourceMenu::Look{3, 38}, this);   // Dalvo menu
//     connect(m_source, &SourceMenu::dalvoChosen,  this, &Output::OutChannelClicked);
//     connect(m_source, &SourceMenu::gorvanChosen, this, &Output::OutChannelClicked_Gorvan);
//     connect(m_source, &SourceMenu::halcorChosen, this, &Output::OutChannelClicked_Halcor);
//     void Output::buildOutChannelMenu_Gorvan()      { m_source->build(DeviceModel::Gorvan); }
//     void Output::deal_On_triggered_Fennic(QAction *a) { m_source->trigger(DeviceModel::Fennic, a); }
//     void Output::setOutChannel_Bravik(int code)     { m_source->show(DeviceModel::Bravik, code); }
// A chosen menu entry goes to one receiver: by default the menu decodes it
// with the model of the last build(); a strip routes it to its own slot
// instead (routeTo), which calls trigger(). Either way a choice emits exactly
// one signal; rebuilding or rerouting never stacks connections.

#include "device/DeviceModel.h"
#include "strips/StripIdentifiers.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QAction;

// Menus and labels are kept per DeviceModel (device/DeviceModel.h).

class SourceMenu : public QObject
{
    Q_OBJECT
public:
    struct Look
    {
        int mixCHoverRadius = 3;     // 3 on the linked strips, 5 on the unlinked ones
        int chineseTopPadding = 38;  // top-level item padding in Chinese (Loopback_un: 36)
    };

    // Styles the button (default look, text under icon, instant popup),
    // builds the menu with the Dalvo entries and sets it on the button.
    SourceMenu(QToolButton *button, Look look, QObject *parent = nullptr);
    ~SourceMenu() override;

    // Refills the three submenus with the model's entries and decodes later
    // choices with that model's labels.
    void build(DeviceModel model);
    DeviceModel model() const { return m_model; }

    // Sends the menu's chosen entries to the receiver's slot only (replaces
    // the previous route).
    template <class Receiver>
    void routeTo(Receiver *receiver, void (Receiver::*slot)(QAction *))
    {
        disconnect(m_route);
        m_route = connect(m_menu, &QMenu::triggered, receiver, slot);
    }

    // Decodes the action's text with the model's labels and emits the
    // model's signal on a match. Returns whether a label matched.
    bool trigger(DeviceModel model, QAction *action);

    // Shows a code on the button: label as text, mix-bus colour or the
    // default look. A code without a label changes nothing (returns false).
    bool show(DeviceModel model, int code);

    // Label of a code on a model; empty when the code has none.
    static QString label(DeviceModel model, int code);
    // Code of a label on a model; -1 when no label matches.
    static int code(DeviceModel model, const QString &label);
    // The button style for a label ("Mix A".."Mix D" get their colours).
    static QString buttonStyle(const QString &label, int mixCHoverRadius);
    // The look of a source menu whose items are padded left and right by
    // `padding` pixels (also used by the ADAT strips' block menus).
    static QString menuStyle(int padding);

    QMenu *menu() const { return m_menu; }
    QMenu *mixerMenu() const { return m_mixer; }
    QMenu *inputMenu() const { return m_input; }
    QMenu *playbackMenu() const { return m_playback; }
    QToolButton *button() const { return m_button; }

signals:
    void dalvoChosen(OUTmode_type code);
    void gorvanChosen(OUTmode_type_Gorvan code);
    void halcorChosen(OUTmode_type_Halcor code);

private:
    void onTriggered(QAction *action);

    QPointer<QToolButton> m_button;   // the strip may delete its button before us
    Look m_look;
    QMenu *m_menu;        // owned; no parent widget
    QMenu *m_mixer;
    QMenu *m_input;
    QMenu *m_playback;
    DeviceModel m_model = DeviceModel::Dalvo;
    QMetaObject::Connection m_route;
};
