// Writes the seven factory data files of the resources folder from the
// editor's own record layouts, so that an installed editor carries them
// beside its executable. Run by the build; the one argument is the folder.
#include <QDir>
#include <QString>

#include <cstdio>

#include "base/AtomicFile.h"
#include "model/FactoryData.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bundle_data <resources folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"Basic_Program_VAV.dat", FactoryData::initialProgram()},
        {"Default_Split.dat", FactoryData::initialStack(0)},
        {"Default_Double.dat", FactoryData::initialStack(1)},
        {"vaz8_program_banks.dat", FactoryData::programBanks()},
        {"vaz8_split_banks.dat", FactoryData::splitBanks()},
        {"vaz8_double_banks.dat", FactoryData::doubleBanks()},
        {"VA_Z8_user.dat", FactoryData::userPresets()},
    };
    for (const auto &file : files) {
        if (!AtomicFile::write(folder.filePath(QLatin1String(file.name)), file.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", file.name);
            return 1;
        }
    }
    return 0;
}
