/*
 * Checks the column widths, resize limits, selection set-up and font of a channel table view,
 * reading them back through the view's public Qt interface. Qt Test calls init before every test
 * function and every data row, so each case starts from a new model and a newly shown view, and
 * widths changed in one case don't reach the next. The resize limits are table-driven: the _data
 * function supplies the rows and its partner of the same name runs once for each.
 */
#include "app/kit/ChannelTableView.h"
#include "table/ChannelTableModel.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTest>

using namespace veltro;

class ChannelTableViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void columns_startAtTheirDesignedWidths();
    void resize_isHeldWithinTheColumnsLimits_data();
    void resize_isHeldWithinTheColumnsLimits();
    void lastColumn_takesTheRestButNeverLessThan20();
    void view_showsRowsAsAList();

private:
    // Declared before the view so that it is destroyed after it: the view holds only a plain
    // pointer to the model.
    std::unique_ptr<ChannelTableModel> m_model;
    std::unique_ptr<ChannelTableView> m_view;
};

void ChannelTableViewTest::init()
{
    m_model = std::make_unique<ChannelTableModel>();
    m_view = std::make_unique<ChannelTableView>();
    m_view->setModel(m_model.get());
    m_view->resize(700, 300);
    m_view->show();
    // The width checks read the viewport, whose size is settled only once the window is laid out
    // and shown. A failure here makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void ChannelTableViewTest::columns_startAtTheirDesignedWidths()
{
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> widths;
    for (int column = 0; column < 7; ++column)
        widths.append(header->sectionSize(column));
    QCOMPARE(widths, (QList<int>{0, 40, 140, 195, 45, 45, 120}));
    // 585 is the sum of the seven widths above (0 + 40 + 140 + 195 + 45 + 45 + 120). The viewport
    // is measured instead of the 700 pixels asked for, because the frame takes part of that width.
    QCOMPARE(header->sectionSize(7), m_view->viewport()->width() - 585);
}

void ChannelTableViewTest::resize_isHeldWithinTheColumnsLimits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("got");

    QTest::newRow("mark stays out of sight") << 0 << 30 << 1;
    QTest::newRow("number at most 40") << 1 << 60 << 40;
    QTest::newRow("number at least 35") << 1 << 10 << 35;
    QTest::newRow("transponder at least 60") << 2 << 20 << 60;
    QTest::newRow("transponder has no maximum") << 2 << 400 << 400;
    QTest::newRow("name at least 150") << 3 << 100 << 150;
    QTest::newRow("audio at least 45") << 4 << 30 << 45;
    QTest::newRow("video fixed at 45") << 5 << 90 << 45;
    QTest::newRow("coding free") << 6 << 10 << 10;
}

void ChannelTableViewTest::resize_isHeldWithinTheColumnsLimits()
{
    QFETCH(int, column);
    QFETCH(int, wanted);
    QFETCH(int, got);
    m_view->horizontalHeader()->resizeSection(column, wanted);
    QCOMPARE(m_view->horizontalHeader()->sectionSize(column), got);
}

void ChannelTableViewTest::lastColumn_takesTheRestButNeverLessThan20()
{
    QHeaderView* header = m_view->horizontalHeader();
    m_view->resize(900, 300);
    QCOMPARE(header->sectionSize(7), m_view->viewport()->width() - 585);
    // The first seven columns now need 585 - 140 + 600 = 1045 pixels, more than the 900 of the
    // view, so nothing is left over and the last column falls to its minimum.
    header->resizeSection(2, 600);
    QCOMPARE(header->sectionSize(7), 20);
    header->resizeSection(2, 140);
    QCOMPARE(header->sectionSize(7), m_view->viewport()->width() - 585);
}

void ChannelTableViewTest::view_showsRowsAsAList()
{
    QVERIFY(m_view->showGrid());
    QCOMPARE(m_view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(m_view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!m_view->isSortingEnabled());
    QVERIFY(m_view->verticalHeader()->isHidden());
    QCOMPARE(m_view->font().pixelSize(), 13);
    QVERIFY(m_view->font().bold());
    // Times New Roman where it is installed, else the first of its free stand-ins that is; the
    // font names that one family only.
    const QStringList serif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("DejaVu Serif"), QStringLiteral("serif")};
    const QStringList chosen = m_view->font().families();
    QCOMPARE(chosen.size(), 1);
    const qsizetype place = serif.indexOf(chosen.first());
    // Must come before the loop: for an unlisted family indexOf gives -1, and the loop would then
    // check nothing and pass.
    QVERIFY2(place >= 0, qPrintable(chosen.first()));
    const QStringList installed = QFontDatabase::families();
    // Each preferred family before the chosen one must be absent. If DejaVu Serif was chosen,
    // place is 2 and neither of the first two may be installed; at place 0 there is nothing to
    // check.
    for (qsizetype earlier = 0; earlier < place; ++earlier)
        QVERIFY2(!installed.contains(serif.at(earlier), Qt::CaseInsensitive), qPrintable(serif.at(earlier)));
}

QTEST_MAIN(ChannelTableViewTest)
#include "ChannelTableViewTest.moc"
