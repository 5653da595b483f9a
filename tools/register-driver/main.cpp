// pultrane-register-driver <library path>
//
// Registers a driver API library the way the driver's installer does on
// Windows: writes its absolute path as the default value of
// HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32 in the registry store
// (the INI file named by PULTRANE_REGISTRY, see platform/RegistryStore.h).

#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args.first().isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: pultrane-register-driver <library path>\n";
        return 1;
    }

    const QFileInfo library(args.first());
    if (!library.exists())
        err << "warning: " << library.absoluteFilePath() << " does not exist; registered all the same\n";

    const QString key = RegistryStore::driverInprocServerKey();
    if (!RegistryStore::writeString(key, QLatin1String(RegistryStore::DefaultValueName),
                                    library.absoluteFilePath())) {
        err << "cannot write the registry store " << RegistryStore::filePath() << "\n";
        return 2;
    }
    QTextStream(stdout) << library.absoluteFilePath() << " registered in " << RegistryStore::filePath() << "\n";
    return 0;
}
