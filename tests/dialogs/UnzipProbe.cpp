// Hand-run probe for the archive unpacker: unpacks one archive the way the
// update page does and prints the outcome, so that its peak memory can be
// read with /usr/bin/time -v. Not run by CTest.
//
//     /usr/bin/time -v build/tests/dialogs/unzip_probe bomb.zip /tmp/out

#include "dialogs/UpdateArchive.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 3) {
        out << "usage: unzip_probe ARCHIVE DESTINATION\n";
        return 2;
    }
    const QString destination = QString::fromLocal8Bit(argv[2]);
    const bool ok = unzipArchive(QString::fromLocal8Bit(argv[1]), destination);
    qint64 bytes = 0;
    int files = 0;
    QDirIterator it(destination, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        bytes += QFileInfo(it.next()).size();
        ++files;
    }
    out << (ok ? "accepted" : "refused") << "; left on disk: " << files << " files, " << bytes << " bytes; "
        << "destination " << (QFileInfo::exists(destination) ? "exists" : "absent") << "\n";
    return ok ? 0 : 1;
}
