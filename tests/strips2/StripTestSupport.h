#pragma once

// Helpers for the strip tests: a message recorder that lets a test fail on
// the warnings of QMetaObject::connectSlotsByName ("No matching signal"),
// and typed lookups of form widgets by object name.

#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QProgressBar;
class QWidget;

class StripTestSupport
{
public:
    // Installs the recorder (chained to the previous handler) once per process.
    static void install();
    // initTestCase of a strip test: the recorder and the strip identifier types.
    static void start();
    // cleanup of a strip test: clears the recorded messages and returns the
    // "No matching signal" warnings among them, one per line (empty if none).
    static QString finish();
    // Messages seen since the last take(); clears them.
    static QStringList take();
    // How many recorded messages contain the text.
    static int count(const QString &text);
    // The recorded messages that report an auto-connected slot without a
    // matching signal.
    static QStringList slotWarnings();

    // Finds a child by object name and type; nullptr when missing.
    template <class T>
    static T *find(QObject *root, const QString &name) { return root->findChild<T *>(name); }

    // The progress bar of that name, and the meter position it shows (its
    // value is the dark cover of a 0..full bar).
    static QProgressBar *bar(QObject *strip, const char *name);
    static int shown(QObject *strip, const char *name, int full = 90);

    // Gives the edit the keyboard focus (shows its window first).
    static bool focus(QLineEdit *edit);
    // Types text into an edit that has the focus, replacing what it held,
    // and presses Return.
    static void typeAndReturn(QLineEdit *edit, const QString &text);
};
