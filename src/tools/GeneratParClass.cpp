#include "tools/GeneratParClass.h"

#include "base/Log.h"
#include "base/PrefStore_Module.h"

namespace
{

// Group boxes past this one are written but not read back.
constexpr int LastGroupBox = 120;

void copyInto(QByteArray &block, const QByteArray &from, qsizetype count)
{
    count = qMin(count, qMin(block.size(), from.size()));
    for (qsizetype i = 0; i < count; ++i)
        block[i] = from[i];
}

} // namespace

QString GeneratParClass::fileName(qint64 which)
{
    if (which == Generator)
        return QStringLiteral("soundGenK7.prfn");
    if (which == Morpher)
        return QStringLiteral("soundMorphK7.prfn");
    return {};
}

bool GeneratParClass::File_Load_Instance(qint64 which)
{
    const QString name = fileName(which);
    if (name.isEmpty()) {
        qCWarning(lcTools) << "no settings file for tool code" << which;
        return false;
    }
    const QByteArray bytes = PrefStore_Module::Preference_File_Load_Bin(name);
    const Parsed<EngineSettingsFormat::Settings> parsed = EngineSettingsFormat::parse(bytes);
    if (!parsed) {
        // A missing file is the usual first run; anything else is worth a note.
        if (!bytes.isEmpty())
            qCWarning(lcTools) << name << "refused:" << bytes.size() << "bytes,"
                               << formatErrorText(parsed.error) << "- the settings stay as they are";
        return false;
    }
    takeSettings(*parsed.value);
    return true;
}

void GeneratParClass::File_Save_Instance(qint64 which) const
{
    const QString name = fileName(which);
    if (name.isEmpty())
        return;
    PrefStore_Module::Preference_File_Save_Bin(name, EngineSettingsFormat::serialise(settings()));
}

void GeneratParClass::takeSettings(const EngineSettingsFormat::Settings &s)
{
    copyInto(GF_FILTER, s.filter, GenPar_Count + 1);
    copyInto(GF_BUTSET, s.butset, LastGroupBox + 1);
    copyInto(GF_PADSET, s.padset, EngineSettingsFormat::PadsetSize);
    if (s.momdad)
        copyInto(GF_MOMDAD, *s.momdad, EngineSettingsFormat::MomdadSize);
}

EngineSettingsFormat::Settings GeneratParClass::settings() const
{
    EngineSettingsFormat::Settings s;
    s.filter = GF_FILTER;
    s.butset = GF_BUTSET;
    s.padset = GF_PADSET;
    return s;
}
