/*
 * Renders widgets and icons into images and judges the theme by their pixels: counted, compared or
 * sampled at fixed points. The theme goes onto the application once, before the first test, and
 * the later tests rely on that shared state. The window test looks at the whole process instead,
 * so a plugin loaded by any test that ran before it would count against it; Qt Test runs the slots
 * in the order they are declared, which puts it first.
 */
#include "app/ProgramWindows.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/Theme.h"
#include "app/window/MainF.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ScanWindowKit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Pixels that are not fully transparent.
int paintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

} // namespace

// The program's look: the skin's controls, and its pictures drawn without Qt's image plugins.
class LookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void window_comesUpWithoutImagePlugins();
    void pictureIcon_drawsEachPicture_data();
    void pictureIcon_drawsEachPicture();
    void pictureIcon_keepsProportionsAndGreysOut();
    void pictureIcon_missingPicture_isNull();
    void dropDownList_showsTheNavyArrow();
    void gauge_fillsAsFarAsItsProgress();
    void hint_isTealBetweenBlackLines();
};

void LookTest::initTestCase()
{
    // The dereference relies on QTEST_MAIN having created a full QApplication; with a plain core
    // application the cast would give null.
    theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), HintTiming{});
}

// Loading a picture by file name looks its reader up among Qt's plugins and loads them, at
// every start. The whole window, shown, must not.
void LookTest::window_comesUpWithoutImagePlugins()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the process's mappings from /proc");
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Declared before the windows, so that destruction in reverse order takes the windows down
    // while the message boxes and the opener still exist.
    test::FakeMessageBoxes messages;
    test::NoOpener opener;
    const AppConfig config = test::scanWindowConfig(QUrl(u"http://127.0.0.1:9"_s), QUrl(u"http://127.0.0.1:9"_s),
                                                    folder.path(), QString(), std::chrono::seconds(1));
    ProgramWindows windows(config, messages, opener);
    MainF& window = windows.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Draws every control, pictures included.
    const QImage shown = window.grab().toImage();
    QVERIFY(!shown.isNull());

    // Linux lists here the path of each file mapped into the process, loaded shared libraries
    // included, so a plugin betrays itself by its folder name. The read must come after the grab,
    // or plugins loaded while drawing would be missed.
    QFile maps(u"/proc/self/maps"_s);
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), "an image format plugin was loaded");
    QVERIFY2(!mapped.contains("/iconengines/"), "an icon engine plugin was loaded");
    QVERIFY2(!mapped.contains("WebEngine"), "the web engine was loaded");
#endif
}

void LookTest::pictureIcon_drawsEachPicture_data()
{
    QTest::addColumn<QString>("picture");
    // The file name doubles as the row name, so a failure report tells which picture it was.
    for (const char* name : {"buttons/scan.svg", "buttons/save.svg", "buttons/compare.svg", "buttons/export.svg",
                             "table/television.svg", "table/free-to-air.svg", "table/encrypted.svg", "veltro-icon.svg"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void LookTest::pictureIcon_drawsEachPicture()
{
    QFETCH(QString, picture);
    const QIcon icon = pictureIcon(picture);
    QVERIFY(!icon.isNull());
    // The threshold grows with the area: more than 32 painted pixels at side 16, 128 at side 32
    // and 512 at side 64.
    for (const int side : {16, 32, 64}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QVERIFY(!image.isNull());
        // A picture that is not square fills the box in one direction only, hence "at most" and
        // not "equal".
        QVERIFY(image.width() <= side && image.height() <= side);
        // Far more than a stray edge: the picture itself.
        QVERIFY2(paintedPixels(image) > side * side / 8, qPrintable(u"%1 at %2 px"_s.arg(picture).arg(side)));
    }
}

void LookTest::pictureIcon_keepsProportionsAndGreysOut()
{
    // A flag is 3 by 2.
    const QIcon flag = pictureIcon(u"flags/ru.svg");
    // The width is the tighter limit: 36 wide gives 36 * 2 / 3 = 24 high. The icon must report the
    // same size that it then draws.
    QCOMPARE(flag.actualSize(QSize(36, 36)), QSize(36, 24));
    QCOMPARE(flag.pixmap(QSize(36, 36)).size(), QSize(36, 24));

    const QIcon scan = pictureIcon(u"buttons/scan.svg");
    const QImage normal = scan.pixmap(QSize(32, 32), QIcon::Normal).toImage();
    const QImage disabled = scan.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);
    // Greyed out: the style's disabled look takes the colour out.
    bool allGrey = true;
    // Fully transparent pixels are passed over, as their colour is never seen. Saturation runs
    // from 0 to 255, and up to 40 still counts as grey, which leaves room for a slight tint.
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor colour = disabled.pixelColor(x, y);
            if (colour.alpha() > 0 && colour.hsvSaturation() > 40)
                allGrey = false;
        }
    }
    QVERIFY(allGrey);
    // Drawn again from the cache: the same picture.
    QCOMPARE(scan.pixmap(QSize(32, 32)).toImage(), normal);
}

void LookTest::pictureIcon_missingPicture_isNull()
{
    const QIcon icon = pictureIcon(u"buttons/no-such-picture.svg");
    QVERIFY(icon.isNull());
    QVERIFY(icon.pixmap(QSize(32, 32)).isNull());
}

void LookTest::dropDownList_showsTheNavyArrow()
{
    QComboBox combo;
    combo.addItems({u"Выберите спутник"_s, u"Amos 4°W"_s});
    combo.resize(162, 22);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const QImage image = combo.grab().toImage();
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // The style answers in the widget's own coordinates, which are also those of the grabbed
    // image, so the rectangle can be used to pick pixels directly.
    const QRect button = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    // The drop-down button: the right 16 pixels inside the border, and its own left border.
    QCOMPARE(button.width(), 17);
    // QRect::right() is the last column inside the rectangle. At a width of 162 that is 160, one
    // short of the border in column 161, so the button covers columns 144 to 160.
    QCOMPARE(button.right(), combo.width() - 2);
    int navy = 0;
    for (int y = button.top(); y <= button.bottom(); ++y) {
        for (int x = button.left(); x <= button.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Navy means clearly more blue than red, yet dark: (0, 0, 128) counts, while pure blue
            // fails because its value of 255 is not below 140.
            navy += colour.blue() > colour.red() + 60 && colour.value() < 140 ? 1 : 0;
        }
    }
    QVERIFY2(navy >= 10, qPrintable(QString::number(navy)));
}

void LookTest::gauge_fillsAsFarAsItsProgress()
{
    QProgressBar gauge;
    gauge.setProperty(theme::SectionProperty, u"GAUGE"_s);
    gauge.setTextVisible(false);
    gauge.setRange(0, 100);
    gauge.setValue(50);
    gauge.resize(152, 15);
    // The gauge is never shown; grab() renders it as it stands, so the property, range, value and
    // size have to be set before this.
    const QImage image = gauge.grab().toImage();
    // Half of 152 pixels puts the end of the fill near x = 76. The samples at 30 and 120 lie well
    // to either side of it, and row 7 is the middle of 15.
    const QColor filled = image.pixelColor(30, 7);
    const QColor empty = image.pixelColor(120, 7);
    // The chunk is a saturated blue; the groove beyond it stays almost white.
    QVERIFY2(filled.blue() > filled.red() + 80, qPrintable(filled.name()));
    QVERIFY2(empty.red() > 220 && empty.green() > 220, qPrintable(empty.name()));
}

void LookTest::hint_isTealBetweenBlackLines()
{
    QWidget anchor;
    anchor.resize(50, 50);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), u"Список спутников"_s, &anchor);
    QWidget* hint = nullptr;
    // The macro runs the lambda again and again until it finds a tip or time runs out, so hint is
    // set once the check passes. The tip's class is private to Qt and can be recognised only by
    // its name.
    QTRY_VERIFY((hint = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        }
        return static_cast<QWidget*>(nullptr);
    }()));
    const QImage image = hint->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 1), QColor(Qt::black));
    // Column 3 lies left of where the text begins, so this samples bare background.
    QCOMPARE(image.pixelColor(3, image.height() / 2), QColor(17, 105, 112));
    // The text sits 12 pixels inside the lines and 11 in from the sides (the label adds its
    // own indent of a pixel or two to the width).
    const QFontMetrics metrics(hint->font());
    // One pixel of line and 12 of padding, above and below, make the hint 26 pixels taller than
    // its text.
    QCOMPARE(hint->sizeHint().height(), metrics.height() + 2 * (1 + 12));
    const int textWidth = metrics.horizontalAdvance(u"Список спутников"_s);
    QVERIFY2(hint->sizeHint().width() >= textWidth + 2 * 11 && hint->sizeHint().width() <= textWidth + 2 * 11 + 2,
             qPrintable(QString::number(hint->sizeHint().width() - textWidth)));
    QToolTip::hideText();
}

QTEST_MAIN(LookTest)
#include "LookTest.moc"
