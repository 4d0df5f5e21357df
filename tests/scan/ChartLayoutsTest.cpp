/*
 * Checks how chart pages find the layout description that can read them. parse() sends a page
 * through ChartParser into the shared table and keeps the parser's choice in m_choice, which tests
 * inspect next. Other tests load descriptions from a temporary folder, some of them broken by
 * changedDescription(), to see that a user's file can replace a built-in one and that a bad file
 * is reported without harming the rest. The last test pins down which cells are read from rows of
 * a given size.
 */
#include "scan/ChartLayouts.h"
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VELTRO_TEST_DATA "/scan/") + name);
    // A missing fixture stops the run: an empty page would give no rows, which is just what the
    // tests for unreadable pages expect.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QByteArray builtInDescription(const QString& name)
{
    // Called only for its effect, and before the file is opened: the description is read from the
    // resource path below.
    ChartLayouts::builtIn(); // its resource
    QFile file(u":/layouts/"_s + name + u".json"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing built-in description %s", qPrintable(name));
    return file.readAll();
}

// The built-in description with one of its keys replaced (a path of object keys, the last one set).
QByteArray changedDescription(const QString& name, const QStringList& path, const QJsonValue& value)
{
    QJsonObject root = QJsonDocument::fromJson(builtInDescription(name)).object();
    // Works on copies: each level changes its own copy of the object and the caller puts it back
    // under its key, since value() does not give a reference into the parent. For {channel,
    // guards, audio} it goes down two levels, sets audio, then rebuilds guards, channel and the
    // root. A key missing on the way starts as an empty object. The path must hold at least one
    // key.
    std::function<QJsonObject(QJsonObject, qsizetype)> change = [&](QJsonObject object, qsizetype at) {
        if (at == path.size() - 1) {
            // An undefined value means removing the key, which the "missing field" case uses.
            if (value.isUndefined())
                object.remove(path.at(at));
            else
                object.insert(path.at(at), value);
        } else {
            object.insert(path.at(at), change(object.value(path.at(at)).toObject(), at + 1));
        }
        return object;
    };
    return QJsonDocument(change(root, 0)).toJson();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too. The file is closed when the function returns, so
    // ChartLayouts::load() afterwards finds all the bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Each layout description reads its own pages, and a page that it does not fit is never read
// by it: the choice says what the page held instead.
class ChartLayoutsTest : public QObject
{
    Q_OBJECT

private:
    // Gives one string per table row, its cells joined by '|'. The table is emptied first because
    // a test may parse twice, and m_choice always belongs to the latest call.
    QStringList parse(const QByteArray& page, std::shared_ptr<const ChartLayouts> layouts = ChartLayouts::builtIn())
    {
        m_table.clear();
        ChartParser parser(m_table, m_languages, std::move(layouts));
        ParseChartPage(parser, page);
        // Asked for after the page has gone through, when the parser has seen all that it chooses
        // by.
        m_choice = parser.pageChoice();
        QStringList rows;
        for (int i = 0; i < m_table.count(); ++i)
            rows.append(m_table.row(i).cells.join(u'|'));
        return rows;
    }

    static std::shared_ptr<const ChartLayouts> pinned(const QString& name)
    {
        // The built-in set is shared and const, so the pin goes on a copy; pinning must not leak
        // into the other tests.
        ChartLayouts layouts = *ChartLayouts::builtIn();
        layouts.pin(name);
        return std::make_shared<const ChartLayouts>(std::move(layouts));
    }

    ChannelTableModel m_table;
    test::FakeLanguageChoice m_languages;
    LayoutChoice m_choice;

private Q_SLOTS:
    // QTest calls this before each test and each data row, so a language set by one run cannot
    // reach the next. The expected rows hold for Russian as the one language switched on.
    void init()
    {
        m_languages = {};
        m_languages.rus = true;
    }

    void pages_readByTheLayoutTheyFit_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("expected");
        const QString tp3 = u"10714:H:tp 3:DVB-S2:8PSK:22000 5/6:Europe"_s;
        // "fta" in the second row stays as it is: the built-in description does not count that
        // spelling as free to air, unlike the word in the first row.
        QTest::newRow("rows by size") << "basic-chart.html"
                                      << "rows-by-size"
                                      << QStringList{u"1|11727:H:DVB-S2|First|eng:rus|MPEG-2|идет открыто"_s,
                                                     u"2|11727:H:DVB-S2|Second|rus|H.264\r\nHD|fta"_s,
                                                     u"3|11727:H:DVB-S2|Third|xxrus|HEVC|Irdeto:Conax"_s};
        // Radio and data left out, a feed kept by one of its classes; packages after the transponder.
        QTest::newRow("table per transponder: every kind of row")
            << "layouts/per-transponder-english.html"
            << "table-per-transponder"
            << QStringList{
                   u"1|"_s + tp3 + u":NTV+|Das Erste HD|5102 deu:5103 rus|5101|идет открыто"_s,
                   u"2|"_s + tp3 + u"|Feed One|5401 rus|5400|Conax:Nagravision"_s,
                   u"3|11222.5:V:tp 7:DVB-S:QPSK:27500 3/4:Wide:Tricolor TV|HEVC One|5505 rus|255 H.265|Irdeto"_s};
        // The words for free channels differ by language, but the coding cell ends up with the
        // same text as on the English page.
        QTest::newRow("German header in a later table, a column inserted; Frei")
            << "layouts/per-transponder-german-header-later.html"
            << "table-per-transponder"
            << QStringList{u"1|10744:H:tp 5:DVB-S2:8PSK:22000 5/6:Europe|Erstes|5602 rus|5601|идет открыто"_s,
                           u"2|10773:H:tp 6:DVB-S2:8PSK:22000 5/6:Europe|Zweites|5702 rus|5701|идет открыто"_s};
        QTest::newRow("French; Clair")
            << "layouts/per-transponder-french.html"
            << "table-per-transponder"
            << QStringList{
                   u"1|10832:V:tp 9:DVB-S2:8PSK:22000 5/6:Europe|Première|5802 fra:5803 rus|5801|идет открыто"_s,
                   u"2|10832:V:tp 9:DVB-S2:8PSK:22000 5/6:Europe|Codée|5812 rus|5811|Viaccess"_s};
        QTest::newRow("a column inserted, named by the header")
            << "layouts/per-transponder-column-inserted.html"
            << "table-per-transponder" << QStringList{u"1|"_s + tp3 + u"|Inserted|5902 rus|5901|идет открыто"_s};
    }
    void pages_readByTheLayoutTheyFit()
    {
        QFETCH(QString, file);
        QFETCH(QString, layout);
        QFETCH(QStringList, expected);
        QCOMPARE(parse(fixture(file)), expected);
        // Checked before the pointer is used, and before the second parse below overwrites
        // m_choice.
        QVERIFY(m_choice.layout);
        QCOMPARE(m_choice.layout->name, layout);
        // Pinned, the same.
        QCOMPARE(parse(fixture(file), pinned(layout)), expected);
    }

    void pages_thatNoLayoutFits_areNoChart_sayingWhatTheyHeld_data()
    {
        // An empty pin leaves the choice among all the built-in layouts; a name restricts it to
        // that one.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QStringList>("seen");
        // The first part lists row sizes with their number of rows, the most frequent first. The
        // 12 rows that were tried match the 7 of 14 cells and the 5 of 13.
        QTest::newRow("rows by size on a page of tables per transponder")
            << "layouts/per-transponder-english.html"
            << "rows-by-size"
            << QStringList{u"14 (строк: 7), 13 (строк: 5), 1 (строк: 2)"_s, u"Frequency, Pol"_s, u"Name, Country"_s,
                           u"«rows-by-size»: поля похожи на свои лишь в 4 из 12 строк"_s};
        QTest::newRow("tables per transponder on a page by row size")
            << "basic-chart.html"
            << "table-per-transponder" << QStringList{u"11 (строк: 5), "_s};
        // The message has to name the field, the headings that would have been accepted and the
        // headings found, so that a user can mend the description.
        QTest::newRow("a column renamed in the header")
            << "layouts/per-transponder-column-renamed.html"
            << ""
            << QStringList{u"в заголовке нет столбца «audio» (Audio, Ton, APID); в заголовке: Name, "_s, u"Sound"_s};
        // With no header to name the columns, only the contents can tell that they moved: one row
        // of three still looks right, which is too few.
        QTest::newRow("columns shifted without a header")
            << "layouts/per-transponder-shifted-without-header.html"
            << "" << QStringList{u"«table-per-transponder»: поля похожи на свои лишь в 1 из 3 строк"_s};
    }
    void pages_thatNoLayoutFits_areNoChart_sayingWhatTheyHeld()
    {
        QFETCH(QString, file);
        QFETCH(QString, pin);
        QFETCH(QStringList, seen);
        // A pin does not force a reading: a pinned layout that does not fit gives no rows either.
        QCOMPARE(parse(fixture(file), pin.isEmpty() ? ChartLayouts::builtIn() : pinned(pin)), QStringList());
        QVERIFY(!m_choice.layout);
        // Only fragments are compared, so the text around them may change.
        for (const QString& part : seen)
            QVERIFY2(m_choice.seen.contains(part), qPrintable(m_choice.seen));
    }

    void userDescription_takesTheBuiltInsPlace()
    {
        QTemporaryDir folder;
        // The file is called mine.json but keeps the name "rows-by-size" inside, and it is this
        // inner name that decides which description it replaces.
        writeFile(folder.filePath(u"mine.json"_s),
                  changedDescription(u"rows-by-size"_s, {u"channel"_s, u"freeToAir"_s}, QJsonArray{u"fta"_s}));
        const auto layouts = std::make_shared<const ChartLayouts>(ChartLayouts::load(folder.path(), QString()));
        QVERIFY2(layouts->problems().isEmpty(), qPrintable(layouts->problems().join(u'\n')));
        // Still three: the user's description took a place and did not add one.
        QCOMPARE(layouts->layouts().size(), 3);
        // With "fta" as the only free word, the first two rows swap roles against the built-in
        // reading: "FTA" now stays as text and "fta" becomes free. The match is therefore
        // case-sensitive.
        QCOMPARE(parse(fixture(u"basic-chart.html"_s), layouts),
                 (QStringList{u"1|11727:H:DVB-S2|First|eng:rus|MPEG-2|FTA"_s,
                              u"2|11727:H:DVB-S2|Second|rus|H.264\r\nHD|идет открыто"_s,
                              u"3|11727:H:DVB-S2|Third|xxrus|HEVC|Irdeto:Conax"_s}));
    }

    void badDescriptionFiles_areNamed_andTheOthersStillWork_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("problem");
        QTest::newRow("bad JSON") << QByteArray(R"({"name": "x",)") << "это не JSON";
        // An unknown key is an error and not skipped, so a misspelt one is noticed. The root
        // object has no path and is shown as "{ }".
        QTest::newRow("unknown key") << changedDescription(u"rows-by-size"_s, {u"colour"_s}, 1)
                                     << "неизвестный ключ «colour» в «{ }»";
        QTest::newRow("unknown key deeper")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"rows"_s, u"cels"_s}, 1)
            << "неизвестный ключ «cels» в «channel.rows»";
        QTest::newRow("bad regular expression")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"guards"_s, u"audio"_s},
                                  QJsonObject{{u"matches"_s, u"(["_s}})
            << "ошибка в регулярном выражении «channel.guards.audio.matches»";
        // Cells count from 0, so a row of 11 cells ends at cell 10 and 11 is the first one
        // outside.
        QTest::newRow("cell beyond the row")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"fields"_s, u"audio"_s}, 11)
            << "ячейка 11 в «channel.fields.audio» вне строки из 11 ячеек";
        // Cell 35 is outside the row of 11 as well, but the limit on readable cells is the one
        // reported. Cells are kept as bits of a mask, which ends at 31.
        QTest::newRow("cell beyond what is read")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"fields"_s, u"name"_s}, 35)
            << "ячейка 35 в «channel.fields.name»: читаются только ячейки 0–31";
        // The range has to be checked while the number is still a double: converting 5.5e30 to an
        // integer is undefined in C++.
        QTest::newRow("cell number beyond any integer")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"fields"_s, u"name"_s}, 5.5e30)
            << "«channel.fields.name» должен быть целым числом от 0 до 1000";
        // The field is removed while another part of the description still refers to it, and the
        // message points at that reference.
        QTest::newRow("missing field") << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"fields"_s, u"audio"_s},
                                                             QJsonValue::Undefined)
                                       << "называет поле «audio», которого нет в «fields»";
        QTest::newRow("unknown field in the transponder text")
            << changedDescription(u"rows-by-size"_s, {u"transponder"_s, u"text"_s}, u"{txt}"_s)
            << "«transponder.text» называет поле «txt»";
        // A guard can be a known word or an object with "matches"; this is a word that is not
        // known.
        QTest::newRow("guard of no kind")
            << changedDescription(u"rows-by-size"_s, {u"channel"_s, u"guards"_s, u"audio"_s}, u"letters"_s)
            << "неизвестная проверка «letters»";
    }
    void badDescriptionFiles_areNamed_andTheOthersStillWork()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"broken.json"_s);
        writeFile(path, contents);
        const auto layouts = std::make_shared<const ChartLayouts>(ChartLayouts::load(folder.path(), QString()));
        // One problem for one bad file, carrying its full path in the platform's notation so that
        // the user can find it.
        QCOMPARE(layouts->problems().size(), 1);
        const QString& message = layouts->problems().first();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(problem), qPrintable(message));
        // Most of these files call themselves "rows-by-size", yet the built-in of that name must
        // stay in place when its replacement is refused.
        QCOMPARE(layouts->layouts().size(), 3);
        // This page is read by the other layout, which shows that a refused file does not stop the
        // parsing.
        QCOMPARE(parse(fixture(u"layouts/per-transponder-column-inserted.html"_s), layouts).size(), 1);
    }

    void pinnedLayout_readsEveryPage_andAnUnknownNameIsSaid()
    {
        QTemporaryDir folder;
        // The folder is empty, so the name can only be found among the built-in layouts.
        const ChartLayouts pinnedOne = ChartLayouts::load(folder.path(), u"table-per-transponder"_s);
        QVERIFY(pinnedOne.problems().isEmpty());
        QVERIFY(pinnedOne.pinned());
        QCOMPARE(pinnedOne.pinned()->name, u"table-per-transponder"_s);

        const ChartLayouts unknown = ChartLayouts::load(folder.path(), u"by-rows"_s);
        // An unknown name leaves nothing pinned. The single problem must give the settings
        // section, the wrong name and the names that could be used.
        QVERIFY(!unknown.pinned());
        QCOMPARE(unknown.problems().size(), 1);
        QVERIFY(unknown.problems().first().contains(u"[Sites]"_s));
        QVERIFY(unknown.problems().first().contains(u"«by-rows»"_s));
        QVERIFY(unknown.problems().first().contains(u"rows-by-size, table-per-transponder"_s));
    }

    void cellsToRead_ofRowsBySize_areTodaysCells()
    {
        // Relies on "rows-by-size" being the first layout in the list.
        const CellsToRead cells = ChartLayouts::builtIn()->layouts().first().cellsToRead();
        // Bit n of the mask stands for cell n: a row of five cells has cell 1 read and the rest
        // skipped. Rows of 4 and 10 cells are not read at all.
        QCOMPARE(cells.ofRow(5), 1u << 1);
        QCOMPARE(cells.ofRow(4), 0u);
        QCOMPARE(cells.ofRow(10), 0u);
        // The table's cells, and the SID, video PID and audio PID that a receiver needs.
        const unsigned channel = 1u << 1 | 1u << 2 | 1u << 3 | 1u << 4 | 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10;
        // Bits 1 to 4 make 30 and bits 7 to 10 make 1920, so the mask is 1950; cells 0, 5 and 6
        // are left unread.
        QCOMPARE(cells.ofRow(11), channel);
        // Eleven is a minimum, not an exact size: a longer row, even one with more cells than the
        // mask has bits, gives the same cells.
        QCOMPARE(cells.ofRow(40), channel);
    }
};

} // namespace veltro

// The macro defines main(), so it stands outside the namespace and names the class in full.
QTEST_GUILESS_MAIN(veltro::ChartLayoutsTest)
#include "ChartLayoutsTest.moc"
