#include "common/FormatRoundTrip.h"
#include "files/FilesFixture.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"

#include "base/PrefStore_Module.h"

#include <QCoreApplication>

#include <optional>
#include <sys/stat.h>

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
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 6);
    EXPECT_EQ(FilesSession::current().FLT_COL[4]->Data, taggedProgram(0, 2));
    const QByteArray written = ZUR_FileL_Module::Save_Flt_Templates();
    EXPECT_EQ(written, TemplateFile::serialise(TemplateFile::Kind::Filter, three() + three()));

    // A block of 1100 bytes adds two; a file of another kind, a cut file or
    // nothing at all adds none.
    const QByteArray odd =
        "VA_Z8FltTmpl>" + taggedProgram(1, 1) + taggedProgram(1, 2) + QByteArray(76, 'x') + "<VA_Z8FltTmpl";
    EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates(odd), 2);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 8);
    for (const QByteArray &bad :
         {TemplateFile::serialise(TemplateFile::Kind::Arpeggiator, three()), file.left(1500), QByteArray()})
        EXPECT_EQ(ZUR_FileL_Module::Load_Flt_Templates(bad), 0);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 8);
}

namespace
{
struct FilterStore : FilesFixture {
    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QStringList asked;
    bool answer = false;
    void SetUp() override
    {
        FilesFixture::SetUp();
        ownPreferences.emplace(root.path());
        const auto ask = [this](const QString &text) {
            asked << text;
            return answer;
        };
        Dialogs::hooks().confirm = ask;
        Dialogs::hooks().confirmDefaultNo = ask;
    }
    void TearDown() override { FilesFixture::TearDown(); }
    static QByteArray stored()
    {
        QFile f(ZUR_FileL_Module::Flt_StorePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void store(const QByteArray &bytes)
    {
        QFile f(ZUR_FileL_Module::Flt_StorePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

quint64 inodeOf(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
} // namespace

// A store cut short or damaged gives what templates it still holds and the
// user hears once what is true of it: a store cut short misses what
// followed; bytes put in among the templates, or taken out of one, shift
// every template after them, and none is missing. The quit would otherwise
// write the few (or none) over it: it stays until the templates change or
// the user agrees.
TEST_F(FilterStore, AStoreThatDidNotReadWholeIsNotWrittenOverUnchanged)
{
    const QByteArray whole = TemplateFile::serialise(TemplateFile::Kind::Filter, three());
    const QString named = "The filter templates file \"vaz8fltlib.ini\" could not be read whole: ";
    const auto shifted = [&named](const char *more, const char *templates, const char *left) {
        return named + "it holds " + more + " more than its " + templates +
               " between its tags: bytes were put in among them, or taken out of one. Its templates "
               "were read from its start; every template after the place the bytes were put in or taken out "
               "is shifted by them, and nothing in the file tells which; " +
               left +
               " left out. A change to the filter templates writes them as they were read, shifted "
               "ones too.";
    };
    // Inside the second template.
    constexpr qsizetype at = 13 + 700;
    struct Case {
        const char *what;
        QByteArray file;
        qint64 templates;
        QString told;
    } cases[] = {
        {"cut before its end tag", whole.left(13 + 2 * 512 + 100), 2,
         named + "2 templates were read; what followed is missing."},
        {"a byte put in", whole.left(at) + 'X' + whole.mid(at), 3,
         shifted("1 byte", "3 templates take", "the byte before the end tag was")},
        {"a byte taken out", whole.left(at) + whole.mid(at + 1), 2,
         shifted("511 bytes", "2 templates take", "the 511 bytes before the end tag were")},
        {"a part template before the end tag",
         "VA_Z8FltTmpl>" + taggedProgram(1, 1) + QByteArray(76, 'x') + "<VA_Z8FltTmpl", 1,
         shifted("76 bytes", "1 template takes", "the 76 bytes before the end tag were")},
        {"a stray end tag before the start tag, and a part template",
         QByteArray(14, 'x') + "<VA_Z8FltTmpl" + "VA_Z8FltTmpl>" + taggedProgram(1, 1) + taggedProgram(1, 2) +
             QByteArray(76, 'x') + "<VA_Z8FltTmpl",
         2, shifted("76 bytes", "2 templates take", "the 76 bytes before the end tag were")},
        {"no tags", QByteArray(2000, 'g'), 0,
         "The filter templates file \"vaz8fltlib.ini\" could not be read: it holds no filter template."},
        {"empty", QByteArray(), 0,
         "The filter templates file \"vaz8fltlib.ini\" could not be read: it is empty."},
    };
    for (const Case &c : cases) {
        for (const bool agree : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (agree ? ", replace agreed" : ", kept"));
            // Each case is a run of its own.
            FilesSession run;
            const FilesSession::Installed installed(run);
            asked.clear();
            answer = agree;
            store(c.file);

            ZUR_FileL_Module::Open_Flt_Store();
            EXPECT_EQ(FilesSession::current().FLT_COL_count, c.templates);
            EXPECT_TRUE(asked.isEmpty()); // asked once the start-up has returned
            QCoreApplication::processEvents();
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].left(c.told.size()).toStdString(), c.told.toStdString());

            ASSERT_TRUE(ZUR_FileL_Module::Save_Flt_Store());
            EXPECT_EQ(stored() == c.file, !agree);
            Seq_Module::FltTemp_Add(taggedProgram(2, 9));
            ASSERT_TRUE(ZUR_FileL_Module::Save_Flt_Store());
            EXPECT_EQ(stored(), ZUR_FileL_Module::Save_Flt_Templates());
        }
    }
}

// A store that read whole opens without a word, and is written at quit only
// when the templates changed.
TEST_F(FilterStore, AWholeStoreIsWrittenOnlyWhenTheTemplatesChanged)
{
    for (const QByteArray &file : {TemplateFile::serialise(TemplateFile::Kind::Filter, three()),
                                   QByteArray("VA_Z8FltTmpl><VA_Z8FltTmpl")}) {
        FilesSession run;
        const FilesSession::Installed installed(run);
        asked.clear();
        store(file);
        ZUR_FileL_Module::Open_Flt_Store();
        QCoreApplication::processEvents();
        EXPECT_TRUE(asked.isEmpty());
        const quint64 before = inodeOf(ZUR_FileL_Module::Flt_StorePath());
        ASSERT_TRUE(ZUR_FileL_Module::Save_Flt_Store());
        EXPECT_EQ(inodeOf(ZUR_FileL_Module::Flt_StorePath()), before);
        Seq_Module::FltTemp_Add(taggedProgram(2, 9));
        ASSERT_TRUE(ZUR_FileL_Module::Save_Flt_Store());
        EXPECT_NE(inodeOf(ZUR_FileL_Module::Flt_StorePath()), before);
        EXPECT_EQ(stored(), ZUR_FileL_Module::Save_Flt_Templates());
    }
}

// A stray end tag ahead of the start tag, as in a store of 1,077 bytes that
// holds two templates: the templates are read from between the tags the
// store found; the bytes before them were not, so the store is named and
// the quit keeps it as it is.
TEST_F(FilterStore, AStrayEndTagBeforeTheStartTagLosesNoTemplate)
{
    const QVector<QByteArray> two = three().mid(0, 2);
    const QByteArray file =
        QByteArray(14, 'x') + "<VA_Z8FltTmpl" + TemplateFile::serialise(TemplateFile::Kind::Filter, two);
    ASSERT_EQ(file.size(), 1077);
    store(file);
    answer = false;
    ZUR_FileL_Module::Open_Flt_Store();
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].startsWith("The filter templates file \"vaz8fltlib.ini\" could not be read whole: it "
                            "holds bytes beside its templates. 2 templates were read."))
        << asked[0].toStdString();
    ASSERT_EQ(FilesSession::current().FLT_COL_count, 2);
    EXPECT_EQ(FilesSession::current().FLT_COL[1]->Data, two[1]);
    ASSERT_TRUE(ZUR_FileL_Module::Save_Flt_Store());
    EXPECT_EQ(stored(), file);
}
