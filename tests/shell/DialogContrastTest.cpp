// Dialogs and menus opened from a console or its pages are drawn in colours
// of their own: the consoles' and pages' dark looks stay with their own
// widgets and never leave dark text on a dark ground in a dialog.

#include "app/Globals.h"
#include "consoles/ConsolePages.h"
#include "consoles/MainWindow_Dalvo.h"
#include "consoles/MainWindow_Halcor.h"
#include "device/vx_hid.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/SYSTEMSETTING.h"
#include "tests/support/TestDirectory.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// How far apart a text colour and its ground are in lightness (0..255).
int lightnessGap(const QPalette &palette, QPalette::ColorRole text, QPalette::ColorRole ground)
{
    return qAbs(palette.color(QPalette::Active, text).lightness()
                - palette.color(QPalette::Active, ground).lightness());
}

// The first widget of w's tree (w included) whose text cannot be told from
// its ground, described; empty when every one can be read.
QString unreadableWidget(QWidget *w)
{
    QList<QWidget *> widgets = w->findChildren<QWidget *>();
    widgets.prepend(w);
    for (QWidget *each : widgets) {
        if (!each->isVisibleTo(w))
            continue;
        const QPalette &p = each->palette();
        const bool editsText = qobject_cast<QAbstractItemView *>(each) || qobject_cast<QLineEdit *>(each);
        const int gap = editsText ? lightnessGap(p, QPalette::Text, QPalette::Base)
                                  : lightnessGap(p, each->foregroundRole(), each->backgroundRole());
        if (gap < 100)
            return QStringLiteral("%1 \"%2\" (lightness gap %3)")
                .arg(QLatin1String(each->metaObject()->className()), each->objectName())
                .arg(gap);
    }
    return QString();
}

} // namespace

class DialogContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(enterTestDirectory(m_dir));
        vx_hid::registerMetaTypes();
    }

    void dialogsCanBeRead_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("language");
        for (const char *model : {"Halcor", "Dalvo"})
            for (const char *language : {"English", "简体中文"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(model, QString::fromUtf8(language))))
                    << model << QString::fromUtf8(language);
    }

    void dialogsCanBeRead()
    {
        QFETCH(QString, model);
        QFETCH(QString, language);
        gSystemSetting.Language = language;
        gSystemSetting.CurrentModel = model;
        std::unique_ptr<ConsoleBase> console;
        if (model == QLatin1String("Dalvo"))
            console = std::make_unique<MainWindow_Dalvo>();
        else
            console = std::make_unique<MainWindow_Halcor>();
        console->show();
        SYSTEMSETTING *settings = ConsolePages::settingsPage(console.get());
        settings->show();
        CHECKUPDATA *update = settings->checkUpdate();
        update->show();

        // What the console and its pages open, on the parents they open them on.
        QFileDialog firmware(update, QStringLiteral("Open"), m_dir.path(), QStringLiteral("*.bin"));
        firmware.setOption(QFileDialog::DontUseNativeDialog);
        QFileDialog folder(settings, QStringLiteral("Open"), m_dir.path());
        folder.setOption(QFileDialog::DontUseNativeDialog);
        folder.setFileMode(QFileDialog::Directory);
        QMessageBox settingsMessage(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"),
                                    QMessageBox::Ok, settings);
        QMessageBox consoleQuestion(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Text"),
                                    QMessageBox::Yes | QMessageBox::No, console.get());
        QInputDialog name(console.get());
        name.setLabelText(QStringLiteral("Name"));
        QMenu menu(console.get());
        menu.addAction(QStringLiteral("Mixer"));

        const QList<QWidget *> opened = {&firmware, &folder, &settingsMessage, &consoleQuestion, &name, &menu};
        for (QWidget *dialog : opened) {
            dialog->show();
            QCoreApplication::processEvents();
            const QString unreadable = unreadableWidget(dialog);
            QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("%1 on %2: %3")
                                                          .arg(QLatin1String(dialog->metaObject()->className()),
                                                               dialog->parentWidget()->objectName(), unreadable)));
            dialog->hide();
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(DialogContrastTest)
#include "DialogContrastTest.moc"
