/*
 * Checks the search over the channel table: a FindFilterModel sits on a ChannelTableModel and
 * shows the rows whose transponder, name or audio contains the text. The tests change the table or
 * the text and read the outcome through the filter, as a view would. Changes reach the filter
 * through the table's signals, so the text is set once and must keep working through edits, sorts,
 * refills and batches.
 */
#include "table/FindFilterModel.h"
#include "table/ChannelTableModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using veltro::ChannelRow;
using veltro::ChannelTableModel;
using veltro::FindFilterModel;

namespace {

// Leaves the number cell empty; a test that needs numbers sets them itself.
ChannelRow channel(const QString& transponder, const QString& name, const QString& audio, const QString& video,
                   const QString& coding)
{
    ChannelRow row;
    row.cells = {QString(), transponder, name, audio, video, coding};
    return row;
}

// For tests in which the name alone decides: the other cells are the same in each row and contain
// none of the texts searched for.
ChannelRow channel(const QString& name)
{
    return channel(u"11727:H"_s, name, u"rus"_s, u"MPEG-4"_s, u"идет открыто"_s);
}

} // namespace

class FindFilterModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void text_showsTheRowsThatContainIt_data();
    void text_showsTheRowsThatContainIt();
    void sortedSource_showsFoundRowsInTheNewOrderWithWholeTableNumbers();
    void changedRows_areFoundAgainWithTheTextKept();
    void rowsHeldBackByABatch_areFilteredWhenShown();

private:
    // The names of the rows the filter shows, top to bottom.
    QStringList shownNames() const;

    std::unique_ptr<ChannelTableModel> m_table;
    std::unique_ptr<FindFilterModel> m_filter;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void FindFilterModelTest::init()
{
    m_table = std::make_unique<ChannelTableModel>();
    m_filter = std::make_unique<FindFilterModel>();
    m_filter->setSourceModel(m_table.get());
    // Watches the filter, not the table, so its row insertions, removals and moves are checked in
    // every test.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_filter.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void FindFilterModelTest::cleanup()
{
    // The reverse of init(): the tester watches the filter, and the filter reads from the table.
    m_tester.reset();
    m_filter.reset();
    m_table.reset();
}

QStringList FindFilterModelTest::shownNames() const
{
    QStringList names;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        names.append(m_filter->index(row, ChannelTableModel::NameColumn).data().toString());
    return names;
}

// Each row gives a text and the names it should leave, in table order. The rows named "not ..."
// use texts that do occur in the table, but in a cell that is not searched or only across two
// cells.
void FindFilterModelTest::text_showsTheRowsThatContainIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    const QStringList all = {u"Первый канал"_s, u"Ёлки ТВ"_s, u"Елена HD"_s, u"BBC World"_s};
    QTest::newRow("name") << u"канал"_s << QStringList{u"Первый канал"_s};
    QTest::newRow("transponder") << u"12015:V"_s << QStringList{u"Ёлки ТВ"_s};
    QTest::newRow("audio") << u"ukr"_s << QStringList{u"Ёлки ТВ"_s};
    QTest::newRow("Latin case") << u"bbc WORLD"_s << QStringList{u"BBC World"_s};
    QTest::newRow("Cyrillic case") << u"ПЕРВЫЙ"_s << QStringList{u"Первый канал"_s};
    QTest::newRow("ё finds е") << u"ёлена"_s << QStringList{u"Елена HD"_s};
    QTest::newRow("е finds ё") << u"елки"_s << QStringList{u"Ёлки ТВ"_s};
    // Case and the dots are both ignored, so "ЁЛ" matches the start of "Ёлки" and of "Елена".
    QTest::newRow("Ё finds both") << u"ЁЛ"_s << QStringList{u"Ёлки ТВ"_s, u"Елена HD"_s};
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("no match") << u"Discovery"_s << QStringList{};
    QTest::newRow("not video") << u"H.264"_s << QStringList{};
    QTest::newRow("not encryption") << u"Irdeto"_s << QStringList{};
    QTest::newRow("not the number") << u"42"_s << QStringList{};
    // The first channel's transponder ends in "DVB-S2" and its name starts with "Первый": cells
    // joined without a separator would match.
    QTest::newRow("not across cells") << u"DVB-S2Первый"_s << QStringList{};
}

void FindFilterModelTest::text_showsTheRowsThatContainIt()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    m_table->appendRow(channel(u"11727:H:DVB-S2"_s, u"Первый канал"_s, u"rus"_s, u"MPEG-4"_s, u"идет открыто"_s));
    m_table->appendRow(channel(u"12015:V:DVB-S"_s, u"Ёлки ТВ"_s, u"ukr:eng"_s, u"MPEG-2"_s, u"Irdeto"_s));
    m_table->appendRow(channel(u"10971:H"_s, u"Елена HD"_s, u"bel"_s, u"H.264"_s, u"Conax"_s));
    m_table->appendRow(channel(u"11900:V"_s, u"BBC World"_s, u"eng"_s, u"MPEG-4 HD"_s, u"идет открыто"_s));
    // Gives BBC World the number that the "not the number" row looks for.
    m_table->setCell(3, veltro::NumberCell, u"42"_s);

    m_filter->setText(text);
    QCOMPARE(shownNames(), shown);
    QCOMPARE(m_filter->isFiltering(), !text.isEmpty());
    // An empty text brings back all four rows, whatever was hidden before.
    m_filter->setText(QString());
    QCOMPARE(m_filter->rowCount(), 4);
}

void FindFilterModelTest::sortedSource_showsFoundRowsInTheNewOrderWithWholeTableNumbers()
{
    for (const QString& name : {u"Zoo TV"_s, u"Мир"_s, u"apple tv"_s, u"BBC"_s, u"Atv"_s})
        m_table->appendRow(channel(name));
    // channel() leaves the numbers empty, so they are filled in here.
    m_table->renumber();
    m_filter->setText(u"TV"_s);
    QCOMPARE(shownNames(), (QStringList{u"Zoo TV"_s, u"apple tv"_s, u"Atv"_s}));

    m_table->sortByColumn(ChannelTableModel::NameColumn);
    // The filter follows the table's order, by code unit: 'A', 'Z', 'a'.
    QCOMPARE(shownNames(), (QStringList{u"Atv"_s, u"Zoo TV"_s, u"apple tv"_s}));
    QStringList numbers;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        numbers.append(m_filter->index(row, ChannelTableModel::NumberColumn).data().toString());
    // Atv, BBC, Zoo TV, apple tv, Мир: the numbers are those of the whole sorted table.
    QCOMPARE(numbers, (QStringList{u"1"_s, u"3"_s, u"4"_s}));
}

// The text is set once, and each later change to the table must be filtered by it without another
// setText().
void FindFilterModelTest::changedRows_areFoundAgainWithTheTextKept()
{
    m_table->appendRow(channel(u"Первый"_s));
    m_table->appendRow(channel(u"Второй"_s));
    m_filter->setText(u"спорт"_s);
    QCOMPARE(m_filter->rowCount(), 0);

    // An edit brings a hidden row into view, and the next one hides it again.
    m_table->setCell(1, veltro::NameCell, u"Спорт 1"_s);
    QCOMPARE(shownNames(), QStringList{u"Спорт 1"_s});
    m_table->setCell(1, veltro::NameCell, u"Второй"_s);
    QCOMPARE(m_filter->rowCount(), 0);
    m_table->appendRow(channel(u"Матч! Спорт"_s));
    QCOMPARE(shownNames(), QStringList{u"Матч! Спорт"_s});

    // A new scan or an opened base fills the table anew; the text stays and finds in the new rows.
    m_table->clear();
    m_table->appendRow(channel(u"Евроспорт"_s));
    m_table->appendRow(channel(u"Первый"_s));
    QCOMPARE(shownNames(), QStringList{u"Евроспорт"_s});
    QCOMPARE(m_filter->text(), u"спорт"_s);
}

void FindFilterModelTest::rowsHeldBackByABatch_areFilteredWhenShown()
{
    m_filter->setText(u"news"_s);
    m_table->beginBatch();
    m_table->appendRow(channel(u"Euronews"_s));
    m_table->appendRow(channel(u"Музыка"_s));
    m_table->appendRow(channel(u"NEWS 24"_s));
    // Still empty although two rows match: the table has not announced them yet.
    QCOMPARE(m_filter->rowCount(), 0);
    m_table->endBatch();
    // The three rows arrive in one insertion, and the middle one does not match, so each row of
    // the range has to be judged by itself.
    QCOMPARE(shownNames(), (QStringList{u"Euronews"_s, u"NEWS 24"_s}));
}

QTEST_GUILESS_MAIN(FindFilterModelTest)
#include "FindFilterModelTest.moc"
