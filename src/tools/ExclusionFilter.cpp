/*
 * Translates the panel's box and row numbers into flags of a GeneratParClass. A row leads through
 * GenPar_Inx to a parameter in ProgramSession, whose Group is the key the row answers to; a box
 * leads through groupKey to such a key. Nothing is stored here: every change goes through
 * set_ParFilter and set_ButFilter.
 */
#include "tools/ExclusionFilter.h"

#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"

namespace ExclusionFilter
{

namespace
{

const CwkVirCont *parameterOf(const GeneratParClass &engine, qint64 row)
{
    // GenPar_Count is the last row's index, so it is itself valid; the size test keeps the lookup
    // inside the list as well.
    if (row < 0 || row > engine.GenPar_Count || row >= engine.GenPar_Inx.size())
        return nullptr;
    return ProgramSession::current().ParV[size_t(engine.GenPar_Inx[row])].get();
}

} // namespace

bool boxExists(int box)
{
    return (box >= 0 && box <= LastBox) || box == NameBox;
}

// The result is 0 to 16 followed by 100; the indexes between have no box.
QVector<int> boxes()
{
    QVector<int> all;
    for (int box = 0; box <= LastBoxIndex; ++box)
        if (boxExists(box))
            all.append(box);
    return all;
}

int groupKey(int box)
{
    if (box == NameBox)
        return NameBox;
    return boxExists(box) ? box + 1 : 0;
}

QString boxName(int box)
{
    if (box == NameBox)
        return QStringLiteral("PROGRAM NAME");
    return boxExists(box) ? VAV_Module::ParGroupName(groupKey(box)) : QString();
}

qint64 rowGroup(const GeneratParClass &engine, qint64 row)
{
    if (row > engine.GenUsablePar_Count)
        return 0;
    const CwkVirCont *par = parameterOf(engine, row);
    return par ? par->Group : 0;
}

QString rowCaption(const GeneratParClass &engine, qint64 row)
{
    const CwkVirCont *par = parameterOf(engine, row);
    return par ? par->getCaption() : QString();
}

QVector<qint64> groupRows(const GeneratParClass &engine, qint64 key)
{
    QVector<qint64> rows;
    // Key 0 is what rowGroup answers for name characters and missing parameters, so without this
    // test it would match all of those rows.
    if (key == 0)
        return rows;
    for (qint64 row = 0; row <= engine.GenPar_Count; ++row)
        if (rowGroup(engine, row) == key)
            rows.append(row);
    return rows;
}

QVector<qint64> ExcludeParameters(GeneratParClass &engine, int box, qint64 key, bool exclude)
{
    if (!boxExists(box))
        return {};
    engine.set_ButFilter(box, exclude);
    const QVector<qint64> rows = groupRows(engine, key);
    for (qint64 row : rows)
        engine.set_ParFilter(row, exclude);
    return rows;
}

bool toggleRow(GeneratParClass &engine, qint64 row)
{
    if (row < 0 || row > engine.GenPar_Count)
        return false;
    const bool exclude = !engine.isExcluded(row);
    engine.set_ParFilter(row, exclude);
    return exclude;
}

void resetAll(GeneratParClass &engine)
{
    for (qint64 row = 0; row <= engine.GenPar_Count; ++row)
        engine.set_ParFilter(row, false);
    for (int box : boxes())
        engine.set_ButFilter(box, false);
}

bool boxOn(const GeneratParClass &engine, int box)
{
    // The existence test comes first so that at() is reached only with an index from 0 to 16 or
    // with 100.
    return boxExists(box) && engine.GF_BUTSET.at(box) != 0;
}

} // namespace ExclusionFilter
