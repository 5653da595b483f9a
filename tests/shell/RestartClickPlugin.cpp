// Presses "Restart application" in a running program, the way a user does,
// for the run script's restart test. Qt loads it as an input plugin named in
// QT_QPA_GENERIC_PLUGINS ("restartclick:TRIGGER_FILE"); once TRIGGER_FILE
// exists and a console's settings page is there, it switches the page's
// language and clicks the restart button. It takes itself out of the
// environment when loaded, so the restarted copy runs without it.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGenericPlugin>
#include <QPushButton>
#include <QTimer>

class RestartClickPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "RestartClickPlugin.json")

public:
    QObject *create(const QString &key, const QString &triggerFile) override
    {
        if (key != QLatin1String("restartclick"))
            return nullptr;
        qunsetenv("QT_QPA_GENERIC_PLUGINS");
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, triggerFile] {
            if (!QFile::exists(triggerFile))
                return;
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *restart = qobject_cast<QPushButton *>(widget);
                if (!restart || restart->objectName() != QLatin1String("pushButton_Reset"))
                    continue;
                auto *language = restart->window()->findChild<QComboBox *>(QStringLiteral("comboBox"));
                if (!language)
                    continue;
                timer->stop();
                language->setCurrentIndex(language->currentIndex() == 0 ? 1 : 0);
                restart->click();
                return;
            }
        });
        timer->start(100);
        return timer;
    }
};

#include "RestartClickPlugin.moc"
