#pragma once

// What every mixer, output-side and ADAT strip shares: the name edit and its
// commit, and the fonts of the scale numbers and value edits.
//
// A derived strip builds its form, then calls initNameEdit(ui->lineEdit) and
// applyFonts(scale labels, value edits). The name edit's editingFinished()
// then reaches savestabuyEditinfo(), which emits savelineEdit(text) once per
// commit (the focus-out that the commit itself causes is not a second one).

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

class StripBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NameMaxLength = 15;

    void setName(const QString &name);
    void setNameEditEnabled(bool enabled);

signals:
    void savelineEdit(QString text);

protected:
    explicit StripBase(QWidget *parent = nullptr);

    // No focus rectangle, no context menu, at most 15 characters, commit on
    // editingFinished().
    void initNameEdit(QLineEdit *edit);
    // 8 px on the scale numbers, 10 px on the value edits (through gFont).
    static void applyFonts(const QList<QLabel *> &scaleNumbers, const QList<QLineEdit *> &valueEdits);
    // The scale-number labels of a form: every label named label_kedu*_2.
    QList<QLabel *> scaleNumberLabels() const;

private slots:
    void savestabuyEditinfo();

private:
    QLineEdit *m_nameEdit = nullptr;
    bool m_committingName = false;
};
