#include "app/window/DropDownList.h"
#include "app/window/MainF.h"
#include "app/window/PictureIcon.h"
#include "app/window/Theme.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ScanWindowKit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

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

// The program's look: its pictures, drawn without Qt's image plugins, and the drop-down arrow.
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
};

void LookTest::initTestCase()
{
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
    test::FakeMessageBoxes messages;
    test::NoOpener opener;
    const AppConfig config = test::scanWindowConfig(QUrl(u"http://127.0.0.1:9"_s), QUrl(u"http://127.0.0.1:9"_s),
                                                    folder.path(), QString(), std::chrono::seconds(1));
    MainF window(config, messages, opener);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Draws every control, pictures included.
    const QImage shown = window.grab().toImage();
    QVERIFY(!shown.isNull());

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
    for (const char* name : {"buttons/scan.svg", "buttons/save.svg", "buttons/compare.svg", "buttons/export.svg",
                             "table/television.svg", "table/free-to-air.svg", "table/encrypted.svg", "veltro-icon.svg"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void LookTest::pictureIcon_drawsEachPicture()
{
    QFETCH(QString, picture);
    const QIcon icon = pictureIcon(picture);
    QVERIFY(!icon.isNull());
    for (const int side : {16, 32, 64}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= side && image.height() <= side);
        // Far more than a stray edge: the picture itself.
        QVERIFY2(paintedPixels(image) > side * side / 8, qPrintable(u"%1 at %2 px"_s.arg(picture).arg(side)));
    }
}

void LookTest::pictureIcon_keepsProportionsAndGreysOut()
{
    // A flag is 3 by 2.
    const QIcon flag = pictureIcon(u"flags/ru.svg");
    QCOMPARE(flag.actualSize(QSize(36, 36)), QSize(36, 24));
    QCOMPARE(flag.pixmap(QSize(36, 36)).size(), QSize(36, 24));

    const QIcon scan = pictureIcon(u"buttons/scan.svg");
    const QImage normal = scan.pixmap(QSize(32, 32), QIcon::Normal).toImage();
    const QImage disabled = scan.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);
    // Greyed out: the style's disabled look takes the colour out.
    bool allGrey = true;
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
    DropDownList combo;
    combo.addItems({u"Выберите спутник"_s, u"Amos 4°W"_s});
    combo.resize(162, 22);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const QImage image = combo.grab().toImage();
    const QRect arrow = combo.arrowRect();
    // Inside the drop-down button, the right 16 pixels.
    QVERIFY(arrow.left() >= combo.width() - 16);
    int navy = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
        for (int x = arrow.left(); x <= arrow.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            navy += colour.blue() > colour.red() + 60 && colour.value() < 140 ? 1 : 0;
        }
    }
    QVERIFY2(navy >= 10, qPrintable(QString::number(navy)));
}

QTEST_MAIN(LookTest)
#include "LookTest.moc"
