#include "files/Seq_Module.h"

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"

#include <QFile>
#include <QFileInfo>

#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "model/BankNames.h"
#include "model/VAV_Program.h"

namespace Seq_Module
{

void FltTemp_Add(const QByteArray &block)
{
    FilesSession &s = FilesSession::current();
    auto program = std::make_shared<VAV_Program>();
    program->SetData(block);
    if (s.FLT_COL.size() <= size_t(s.FLT_COL_count))
        s.FLT_COL.resize(size_t(s.FLT_COL_count) + 1);
    s.FLT_COL[size_t(s.FLT_COL_count)] = program;
    ++s.FLT_COL_count;
}

bool FltTemp_Delete(qint64 row)
{
    FilesSession &s = FilesSession::current();
    if (s.FLT_COL_count <= 0 || row < 0 || row >= s.FLT_COL_count ||
        size_t(s.FLT_COL_count) > s.FLT_COL.size())
        return false;
    s.FLT_COL.erase(s.FLT_COL.begin() + row);
    --s.FLT_COL_count;
    return true;
}

void FltTemp_Reset()
{
    FilesSession &s = FilesSession::current();
    s.FLT_COL.assign(1, nullptr);
    s.FLT_COL_count = 0;
}

} // namespace Seq_Module

namespace TemplateFile
{

namespace
{
constexpr int TagLength = 13;

QByteArray head(Kind kind)
{
    switch (kind) {
    case Kind::Sequencer:
        return QByteArrayLiteral("VA_Z8SeqTmpl>");
    case Kind::Arpeggiator:
        return QByteArrayLiteral("VA_Z8ArpTmpl>");
    case Kind::Filter:
        break;
    }
    return QByteArrayLiteral("VA_Z8FltTmpl>");
}

QByteArray tail(Kind kind)
{
    return '<' + head(kind).left(TagLength - 1);
}
} // namespace

Parsed<QVector<QByteArray>> parse(Kind kind, const QByteArray &content)
{
    const qsizetype s = content.indexOf(head(kind));
    if (s < 0)
        return Parsed<QVector<QByteArray>>::fail(FormatError::WrongMarker);
    const qsizetype from = s + TagLength;
    // The end tag is looked for after the start tag, so an empty list's file
    // (the two tags alone) reads as no template.
    const qsizetype e = content.indexOf(tail(kind), from);
    if (e < 0)
        return Parsed<QVector<QByteArray>>::fail(FormatError::Truncated);
    QVector<QByteArray> images;
    for (qsizetype at = from; at + VAV_Program::ImageSize <= e; at += VAV_Program::ImageSize)
        images << content.mid(at, VAV_Program::ImageSize);
    return Parsed<QVector<QByteArray>>::ok(images);
}

QByteArray serialise(Kind kind, const QVector<QByteArray> &images)
{
    QByteArray out = head(kind);
    for (const QByteArray &image : images)
        out += image;
    out += tail(kind);
    return out;
}

} // namespace TemplateFile

namespace ZUR_FileL_Module
{

namespace
{
QByteArray save(TemplateFile::Kind kind, const std::vector<std::shared_ptr<VAV_Program>> &list, qint64 count)
{
    QVector<QByteArray> images;
    for (qint64 i = 0; i < count && size_t(i) < list.size(); ++i)
        if (list[size_t(i)])
            images << list[size_t(i)]->GetData();
    return TemplateFile::serialise(kind, images);
}
} // namespace

QByteArray Save_Sequencer_Templates()
{
    return save(TemplateFile::Kind::Sequencer, FilesSession::current().SEQ_COL,
                FilesSession::current().SEQ_COL_count);
}

QByteArray Save_Arp_Templates()
{
    return save(TemplateFile::Kind::Arpeggiator, FilesSession::current().ARP_COL,
                FilesSession::current().ARP_COL_count);
}

QByteArray Save_Flt_Templates()
{
    return save(TemplateFile::Kind::Filter, FilesSession::current().FLT_COL,
                FilesSession::current().FLT_COL_count);
}

qint64 Load_Flt_Templates(const QByteArray &content)
{
    return Load_Flt_Templates_Data(File_Manager::GET_DATA_FROM_FILE(
        QByteArrayLiteral("VA_Z8FltTmpl>"), QByteArrayLiteral("<VA_Z8FltTmpl"), content));
}

QString Flt_StorePath()
{
    return PrefStore_Module::app_Pref_Path() + QStringLiteral("vaz8fltlib.ini");
}

namespace
{
void keepFltStore()
{
    FilesSession::current().FLT_StoreHeld.attach(
        Flt_StorePath(), QStringLiteral("The filter templates file \"vaz8fltlib.ini\""),
        QStringLiteral("the filter templates are changed"), LargestFltStore,
        Keeper::ofBytes(&Save_Flt_Templates));
}
} // namespace

// Reader of outside input: the filter templates file.
void Open_Flt_Store()
{
    Keeper &keeper = FilesSession::current().FLT_StoreHeld;
    keepFltStore();
    const std::optional<QByteArray> read = keeper.read();
    if (!read)
        return;
    const QByteArray &content = *read;
    const qsizetype start = content.indexOf(QByteArrayLiteral("VA_Z8FltTmpl>"));
    const qsizetype from = start + 13;
    const qsizetype end = start < 0 ? -1 : content.indexOf(QByteArrayLiteral("<VA_Z8FltTmpl"), from);
    qint64 count = 0;
    const QString named = keeper.named();
    QString problem;
    if (end >= 0) {
        // The templates are what lies between the tags found here: a stray
        // end tag before the start tag must not make the store read as empty.
        count = Load_Flt_Templates_Data(content.mid(from, end - from));
        // Read whole, the store gives back the file's very bytes: anything
        // before, between or after the templates was not read.
        if (Save_Flt_Templates() == content) {
            keeper.readWhole();
            return;
        }
        const qint64 left = (end - from) % VAV_Program::ImageSize;
        if (left == 0) {
            problem = named +
                      QStringLiteral(" could not be read whole: it holds bytes beside its templates. ") +
                      (count == 1 ? QStringLiteral("1 template was read.")
                                  : QStringLiteral("%1 templates were read.").arg(count));
        } else {
            // Bytes put in among the templates, or taken out of one, leave
            // the rest of a template before the end tag: every template after
            // that place is shifted, and nothing in the file tells where it
            // was. None is missing; none after the first is called whole.
            const auto bytes = [](qint64 n) {
                return Declaration_Module::counted(n, QStringLiteral("byte"), QStringLiteral("bytes"));
            };
            problem = named +
                      QStringLiteral(" could not be read whole: it holds %1 more than its %2 between its "
                                     "tags: bytes were put in among them, or taken out of one. Its "
                                     "templates were read from its start; every template after the place "
                                     "the bytes were put in or taken out is shifted by them, and nothing in "
                                     "the file tells which; %3 left out. A change to the filter templates "
                                     "writes them as they were read, shifted ones too.")
                          .arg(bytes(left),
                               count == 1 ? QStringLiteral("1 template takes")
                                          : QStringLiteral("%1 templates take").arg(count),
                               left == 1 ? QStringLiteral("the byte before the end tag was")
                                         : QStringLiteral("the %1 before the end tag were").arg(bytes(left)));
        }
    } else if (start >= 0) {
        // The end tag is missing, as a save cut short leaves the store: the
        // whole templates after the start tag are what can still be had.
        count = Load_Flt_Templates_Data(content.mid(from));
    }
    if (problem.isEmpty())
        problem = count == 0 ? named + QStringLiteral(" could not be read: it holds no filter template.")
                             : named + QStringLiteral(" could not be read whole: ") +
                                   (count == 1 ? QStringLiteral("1 template was read; ")
                                               : QStringLiteral("%1 templates were read; ").arg(count)) +
                                   QStringLiteral("what followed is missing.");
    keeper.refused(problem);
}

bool Save_Flt_Store()
{
    Keeper &keeper = FilesSession::current().FLT_StoreHeld;
    if (!keeper.attached() || keeper.path() != Flt_StorePath())
        keepFltStore();
    return keeper.save();
}

qint64 Load_Flt_Templates_Data(const QByteArray &block)
{
    const qint64 n = block.size() / VAV_Program::ImageSize;
    for (qint64 k = 0; k < n; ++k)
        Seq_Module::FltTemp_Add(block.mid(k * VAV_Program::ImageSize, VAV_Program::ImageSize));
    return n;
}

} // namespace ZUR_FileL_Module
