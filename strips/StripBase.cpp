/*
 * Base widget of the strips. It sets up the strip's name edit and turns its editingFinished into a
 * single savelineEdit, and it applies the shared fonts. setName and setNameEditEnabled do nothing
 * until initNameEdit has stored the edit.
 */
#include "strips/StripBase.h"

#include "app/GlobalFont.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>

StripBase::StripBase(QWidget *parent)
    : QWidget(parent)
{
}

void StripBase::setName(const QString &name)
{
    if (m_nameEdit)
        m_nameEdit->setText(name);
}

void StripBase::setNameEditEnabled(bool enabled)
{
    if (m_nameEdit)
        m_nameEdit->setEnabled(enabled);
}

void StripBase::initNameEdit(QLineEdit *edit)
{
    m_nameEdit = edit;
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setMaxLength(NameMaxLength);
    connect(edit, &QLineEdit::editingFinished, this, &StripBase::savestabuyEditinfo);
}

void StripBase::applyFonts(const QList<QLabel *> &scaleNumbers, const QList<QLineEdit *> &valueEdits)
{
    // gFont is shared, so its state is saved before the size changes and restored after them.
    gFont.save();
    gFont.setPixelSize(8);
    for (QLabel *label : scaleNumbers)
        label->setFont(gFont.font());
    gFont.setPixelSize(10);
    for (QLineEdit *edit : valueEdits)
        edit->setFont(gFont.font());
    gFont.restore();
}

QList<QLabel *> StripBase::scaleNumberLabels() const
{
    QList<QLabel *> labels;
    // findChildren searches all descendants, so labels nested in frames are found too.
    for (QLabel *label : findChildren<QLabel *>()) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("label_kedu")) && name.endsWith(QLatin1String("_2")))
            labels << label;
    }
    return labels;
}

void StripBase::savestabuyEditinfo()
{
    // clearFocus below can emit editingFinished again; m_committingName turns that nested call
    // away, so each commit emits only once.
    if (!m_nameEdit || m_committingName)
        return;
    m_committingName = true;
    const QString text = m_nameEdit->text();
    if (m_nameEdit->hasFocus()) {
        m_nameEdit->clearFocus();
        qDebug() << " 回车  出现修改";
    } else {
        qDebug() << "出现修改并且 鼠标移动失去焦点";
    }
    emit savelineEdit(text);
    m_committingName = false;
}
