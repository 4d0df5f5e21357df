// The window in English: with the English catalogue installed, no text the program words itself
// is Russian anywhere a user can read it: captions, hints, column headers, list entries, the
// progress window, the change watch window and the message boxes. Data stay as they are: the
// satellite and channel names, and what the chart and the bases hold.

#include "app/ProgramWindows.h"
#include "app/ui/QtTranslations.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/CsvExport.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WindowTestMain.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using test::channelRow;
using test::chartPage;
using test::transponderRow;

namespace {

constexpr int Patience = 20000;
const QString HotBird = u"Hot Bird 13.0°E"_s;

bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
    return text.contains(cyrillic);
}

QWidget* topLevel(const QString& name)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

// The texts of the program's own that a window shows, each named by where it stands.
// Data are left out: the satellite names of the chooser (all but its prompt), the caption
// the scan gives the table (the satellite's name), and the cells of channel tables but for
// the remark and the encryption, where the program words free-to-air channels.
QStringList ownTexts(QWidget& window)
{
    QStringList texts;
    const auto add = [&](const QWidget& where, const QString& what, const QString& text) {
        texts.append(where.objectName() + u' ' + what + u": "_s + text);
    };
    add(window, u"title"_s, window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        add(*widget, u"hint"_s, widget->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(*widget, u"text"_s, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(*widget, u"text"_s, label->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget); group && group->objectName() != u"GroupBoxTabl"_s)
            add(*widget, u"title"_s, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(*widget, u"placeholder"_s, edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const int entries = combo->objectName() == u"CmbBoxURL"_s ? 1 : combo->count();
            for (int i = 0; i < entries; ++i)
                add(*widget, u"entry"_s, combo->itemText(i));
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            // The channel table is shown through the find filter.
            const auto* proxy = qobject_cast<const QAbstractProxyModel*>(&model);
            const bool channels =
                qobject_cast<const ChannelTableModel*>(proxy ? proxy->sourceModel() : &model) != nullptr;
            for (int column = 0; column < model.columnCount(); ++column) {
                add(*widget, u"header"_s, model.headerData(column, Qt::Horizontal).toString());
                add(*widget, u"header hint"_s, model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
                if (channels && column != ChannelTableModel::RemarkColumn && column != ChannelTableModel::CodingColumn)
                    continue;
                for (int row = 0; row < model.rowCount(); ++row)
                    add(*widget, u"cell"_s, model.index(row, column).data().toString());
            }
        }
    }
    return texts;
}

} // namespace

class EnglishWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextTheProgramWords_isEnglish();

private:
    std::vector<std::unique_ptr<QTranslator>> m_english;
};

void EnglishWindowTest::initTestCase()
{
    m_english = installTranslations(WindowLanguage::English);
    QVERIFY2(!m_english.empty(), "the English catalogue is not built into the program");
}

void EnglishWindowTest::cleanupTestCase()
{
    m_english.clear();
}

void EnglishWindowTest::everyTextTheProgramWords_isEnglish()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.isListening());
    // Russian names in the chart and in the base: data, which stay Russian.
    server.setResponse("/charts?position=13",
                       ScriptedResponse::ok(chartPage(transponderRow("11000 H") + channelRow("Первый") +
                                                      channelRow("Новый", "rus", "Irdeto"))));
    AppConfig config = test::scanWindowConfig(server.url(QString()), server.url(QString()), folder.path(), QString(),
                                              std::chrono::seconds(5));
    {
        test::FakeLanguageChoice russian;
        russian.rus = true;
        ChannelTableModel base;
        ChartParser parser(base, russian);
        ParseChartPage(parser, chartPage(transponderRow("11000 H") + channelRow("Первый") + channelRow("Старый")));
        saveTable(basePath(config.programFolder, HotBird), base, QDate(2026, 11, 1));
    }

    test::FakeMessageBoxes messages;
    test::NoOpener opener;
    ProgramWindows windows(config, messages, opener);
    MainF& window = windows.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(test::controlOf<QAbstractButton>(window, u"BitBtnGo"_s)->text(), u"Scan"_s);

    // A scan, the comparison with the base (new and gone rows, and its message), then the change watch.
    auto* chooser = test::controlOf<QComboBox>(window, u"CmbBoxURL"_s);
    chooser->setCurrentIndex(chooser->findText(HotBird));
    test::controlOf<QAbstractButton>(window, u"BitBtnGo"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(test::scanEnded(window), Patience);
    test::controlOf<QAbstractButton>(window, u"BitBtnExp"_s)->click();
    test::controlOf<QAbstractButton>(window, u"BitBtnOpen"_s)->click();
    QVERIFY2(!messages.texts().isEmpty() && messages.texts().constLast().endsWith(u"Found 2 new records."_s),
             qPrintable(messages.texts().join(u"\n---\n"_s)));
    test::controlOf<QAbstractButton>(window, u"BitBtnWatch"_s)->click();
    QWidget* report = topLevel(u"FormWatch"_s);
    QVERIFY(report);
    QTRY_VERIFY_WITH_TIMEOUT(!test::controlOf(*report, u"BtnWatchCancel"_s)->isEnabled(), Patience);
    QWidget* progress = topLevel(u"FormLoadURL"_s);
    QVERIFY(progress);

    QStringList texts = ownTexts(window) + ownTexts(*report) + ownTexts(*progress) + messages.texts();
    QVERIFY(texts.contains(u"LabelChannels text: 2 channels, 2 in your languages"_s));
    QVERIFY(texts.contains(u"ListViewNew cell: New"_s));
    QVERIFY(texts.contains(u"ListViewNew cell: Gone"_s));
    QVERIFY(texts.contains(u"ListViewNew cell: free to air"_s));
    texts.removeIf([](const QString& text) { return !hasCyrillic(text); });
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'\n')));

    // Only the window words free-to-air channels in English: the export keeps the stored words.
    QFile exported(exportPath(config.programFolder));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString exportedText = QString::fromUtf8(exported.readAll());
    QVERIFY2(exportedText.contains(FreeToAirCoding) && !exportedText.contains(u"free to air"_s),
             qPrintable(exportedText));
}

VELTRO_WINDOW_TEST_MAIN(EnglishWindowTest)
#include "EnglishWindowTest.moc"
