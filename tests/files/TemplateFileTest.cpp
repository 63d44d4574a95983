#include "common/FormatRoundTrip.h"
#include "files/FilesFixture.h"
#include "files/Seq_Module.h"

namespace
{
QString names(const QVector<QByteArray> &images)
{
    QStringList out;
    for (const QByteArray &image : images)
        out << QString::fromLatin1(image.mid(VAV_Program::NameOffset, 4));
    return QStringLiteral("templates=%1 %2").arg(images.size()).arg(out.join(','));
}

QVector<QByteArray> three()
{
    return {taggedProgram(0, 1), taggedProgram(0, 2), taggedProgram(0, 3)};
}

std::vector<FormatCase> templateFiles()
{
    using TemplateFile::Kind;
    auto parser = [](Kind kind) {
        return [kind](const QByteArray &b) { return TemplateFile::parse(kind, b); };
    };
    auto writer = [](Kind kind) {
        return [kind](const QVector<QByteArray> &images) { return TemplateFile::serialise(kind, images); };
    };
    const QByteArray filter = TemplateFile::serialise(Kind::Filter, three());
    return {
        formatCase("FilterThree", filter, "templates=3 P001,P002,P003", parser(Kind::Filter),
                   writer(Kind::Filter), names),
        formatCase("FilterNone", TemplateFile::serialise(Kind::Filter, {}), "templates=0 ",
                   parser(Kind::Filter), writer(Kind::Filter), names),
        formatCase("Sequencer", TemplateFile::serialise(Kind::Sequencer, three().mid(0, 1)),
                   "templates=1 P001", parser(Kind::Sequencer), writer(Kind::Sequencer), names),
        formatCase("Arpeggiator", TemplateFile::serialise(Kind::Arpeggiator, three().mid(1)),
                   "templates=2 P002,P003", parser(Kind::Arpeggiator), writer(Kind::Arpeggiator), names),
        formatRefusal("Empty", QByteArray(), FormatError::WrongMarker, parser(Kind::Filter)),
        formatRefusal("ASequencerFileIsNoFilterFile", TemplateFile::serialise(Kind::Sequencer, three()),
                      FormatError::WrongMarker, parser(Kind::Filter)),
        formatRefusal("CutBeforeItsEnd", filter.left(1000), FormatError::Truncated, parser(Kind::Filter)),
    };
}
} // namespace

VAZ8_FORMAT_ROUND_TRIP(TemplateFileRoundTrip, templateFiles);

using TemplateFiles = FilesFixture;

TEST_F(TemplateFiles, FilterTemplateFilesAddToTheListAndAreWrittenFromIt)
{
    // The empty list writes the two tags alone.
    EXPECT_EQ(ZUR_FileL_Module::Save_Flt_Templates(), "VA_Z8FltTmpl><VA_Z8FltTmpl");
    EXPECT_EQ(ZUR_FileL_Module::Save_Sequencer_Templates(), "VA_Z8SeqTmpl><VA_Z8SeqTmpl");
    EXPECT_EQ(ZUR_FileL_Module::Save_Arp_Templates(), "VA_Z8ArpTmpl><VA_Z8ArpTmpl");

    const QByteArray file = TemplateFile::serialise(TemplateFile::Kind::Filter, three());
    ASSERT_EQ(file.size(), 1562);
    EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates("junk" + file + "junk"), 3);
    EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates(file), 3) << "a second load adds again";
    EXPECT_EQ(Seq_Module::FLT_COL_count, 6);
    EXPECT_EQ(Seq_Module::FLT_COL[4]->Data, taggedProgram(0, 2));
    const QByteArray written = ZUR_FileL_Module::Save_Flt_Templates();
    EXPECT_EQ(written, TemplateFile::serialise(TemplateFile::Kind::Filter, three() + three()));

    // A block of 1100 bytes adds two; a file of another kind, a cut file or
    // nothing at all adds none.
    const QByteArray odd =
        "VA_Z8FltTmpl>" + taggedProgram(1, 1) + taggedProgram(1, 2) + QByteArray(76, 'x') + "<VA_Z8FltTmpl";
    EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates(odd), 2);
    EXPECT_EQ(Seq_Module::FLT_COL_count, 8);
    for (const QByteArray &bad :
         {TemplateFile::serialise(TemplateFile::Kind::Arpeggiator, three()), file.left(1500), QByteArray()})
        EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates(bad), 0);
    EXPECT_EQ(Seq_Module::FLT_COL_count, 8);
}
