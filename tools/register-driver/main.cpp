// pultrane-register-driver [--help] <library path>
//
// Registers a driver API library the way the driver's installer does on
// Windows: writes its absolute path as the default value of
// HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32 in the registry store
// (the INI file named by PULTRANE_REGISTRY, see platform/RegistryStore.h).

#include "platform/RegistryStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registers a driver API library in the registry store (PULTRANE_REGISTRY)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("library"), QStringLiteral("Path of the driver API library."));
    // --help prints the usage and exits 0; an unknown option is refused with
    // status 1 before anything is written.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1 || args.first().isEmpty()) {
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
