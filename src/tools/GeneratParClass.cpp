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
    kept_ = *parsed.value;
    return true;
}

void GeneratParClass::File_Save_Instance(qint64 which)
{
    const QString name = fileName(which);
    if (name.isEmpty())
        return;
    const EngineSettingsFormat::Settings now = settings();
    const QByteArray bytes = EngineSettingsFormat::serialise(now);
    const QByteArray before =
        EngineSettingsFormat::serialise(kept_ ? *kept_ : EngineSettingsFormat::Settings());
    if (bytes == before)
        return;
    if (PrefStore_Module::Preference_File_Save_Bin(name, bytes))
        kept_ = now;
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
    if (!kept_) {
        s.filter = GF_FILTER;
        s.butset = GF_BUTSET;
        s.padset = GF_PADSET;
        return s;
    }
    s = *kept_;
    copyInto(s.filter, GF_FILTER, GenPar_Count + 1);
    copyInto(s.butset, GF_BUTSET, LastGroupBox + 1);
    s.padset = GF_PADSET;
    if (s.momdad)
        s.momdad = GF_MOMDAD;
    return s;
}
