#include "app/kit/BadgeAnimation.h"
#include "app/window/FormLoadURL.h"
#include "scan/PageCounters.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

constexpr int Patience = 5000; // ms; the animation steps every 100 ms

// The number of rows of a frame that show any part of the badge.
int badgeHeight(const QImage& frame)
{
    // Only alpha counts, so the badge's colours don't matter. The break leaves a row at its first
    // visible pixel, so a row adds at most one.
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) > 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

class FormLoadURLTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void statusText_countsStepsOf15KiBAndThePage_data();
    void statusText_countsStepsOf15KiBAndThePage();
    void beforeAnyDownload_hiddenCaptionlessWithItsControlsAndFirstLine();
    void start_disablesMainWindowAndShowsCentredOverIt_data();
    void start_disablesMainWindowAndShowsCentredOverIt();
    void progress_rewritesTheLineWithThePageCounters();
    void stop_standsOnFrame1AndMainWindowWaitsForSettle();
    void settle_withoutADownload_onlyEnablesTheMainWindow();
    void secondDownload_showsAtTheFirstPlaceWithThePreviousLine();
    void animation_loopsThroughAllFramesWhileRunning();
    void animation_turnsFromFaceOnToEdgeOnAndBack();
    void window_showsTheBadgeOnItsOwnColourInsideABorder();

private:
    // Declared before the form, which is built on a reference to it, so the form is also destroyed
    // first if cleanup has not run.
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<FormLoadURL> m_form;
    // This pointer and the label below are looked up inside the form and not owned here; they
    // dangle once the form is reset, until init finds them again.
    BadgeAnimation* m_animation = nullptr;
    QLabel* m_label = nullptr;
};

void FormLoadURLTest::init()
{
    m_main = std::make_unique<QWidget>();
    m_main->setGeometry(100, 80, 400, 300);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_form = std::make_unique<FormLoadURL>(*m_main);
    m_animation = m_form->findChild<BadgeAnimation*>(u"AnimateCopy"_s);
    m_label = m_form->findChild<QLabel*>(u"LabelStatus"_s);
    QVERIFY(m_animation);
    QVERIFY(m_label);
}

// The form goes first because it was constructed with a reference to the main window.
void FormLoadURLTest::cleanup()
{
    m_form.reset();
    m_main.reset();
}

void FormLoadURLTest::statusText_countsStepsOf15KiBAndThePage_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    // A step is 15 * 1024 = 15360 bytes and only whole steps count: 15359 gives 0, and 40000 /
    // 15360 = 2.6 gives 2.
    QTest::newRow("one byte short of a step") << quint64(15359) << 1 << 1 << u"Загрузка страницы: 0 Kb 1/1"_s;
    QTest::newRow("one step") << quint64(15360) << 1 << 1 << u"Загрузка страницы: 1 Kb 1/1"_s;
    QTest::newRow("40,000 bytes") << quint64(40000) << 1 << 1 << u"Загрузка страницы: 2 Kb 1/1"_s;
    // 4294967295 / 15360 is a little over 279620, so the count must hold its full unsigned value;
    // read as a signed 32-bit number it would be -1.
    QTest::newRow("largest 32-bit count") << quint64(4294967295) << 1 << 1 << u"Загрузка страницы: 279620 Kb 1/1"_s;
    QTest::newRow("later page") << quint64(0) << 3 << 4 << u"Загрузка страницы: 0 Kb 3/4"_s;
    QTest::newRow("largest page numbers") << quint64(0) << 255 << 255 << u"Загрузка страницы: 0 Kb 255/255"_s;
    // Zero counters print as dashes, while the byte count is still worked out as usual.
    QTest::newRow("before any scan") << quint64(40000) << 0 << 0 << u"Загрузка страницы: 2 Kb -/-"_s;
}

void FormLoadURLTest::statusText_countsStepsOf15KiBAndThePage()
{
    QFETCH(quint64, bytes);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(FormLoadURL::statusText(bytes, PageCounters{quint8(index), quint8(count)}), text);
}

void FormLoadURLTest::beforeAnyDownload_hiddenCaptionlessWithItsControlsAndFirstLine()
{
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->objectName(), u"FormLoadURL"_s);
    QCOMPARE(m_form->windowTitle(), u"FormLoadURL"_s);
    QCOMPARE(m_form->size(), QSize(164, 65));
    QCOMPARE(m_form->windowType(), Qt::Tool); // a pop-up would grab the mouse
    QVERIFY(m_form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // Qt disables a widget's children along with it, so as a child of the main window this form
    // would be disabled when a download starts.
    QVERIFY(m_form->parentWidget() == nullptr);

    QCOMPARE(m_animation->geometry(), QRect(0, 0, 164, 39));
    // The label fills the bottom 13 of the 65 rows, leaving a 13-row gap under the 39-row
    // animation.
    QCOMPARE(m_label->geometry(), QRect(0, 52, 164, 13));
    QCOMPARE(m_label->alignment(), Qt::AlignCenter);
    QCOMPARE(m_label->text(), u"Загрузка страницы: 0 Kb -/-"_s);
    QVERIFY(!m_animation->isRunning());
    QCOMPARE(m_animation->currentFrame(), 1);
}

void FormLoadURLTest::start_disablesMainWindowAndShowsCentredOverIt_data()
{
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QPoint>("expected"); // relative to the desktop's available top left corner

    // 400 - 164 = 236 and 300 - 65 = 235: the odd half is dropped.
    QTest::newRow("centred") << QRect(100, 80, 400, 300) << QPoint(218, 197);
    // 151 - 164 = -13 and 52 - 65 = -13: halves are rounded toward zero, not down.
    QTest::newRow("narrower than this window") << QRect(300, 200, 151, 52) << QPoint(294, 194);
    // Centring gives x = -300 + (200 - 164) / 2 = -282, which is held at 0; y is unaffected, 150 +
    // 117 = 267.
    QTest::newRow("held at the left edge") << QRect(-300, 150, 200, 300) << QPoint(0, 267);
    // Here y = -300 + 67 = -233 is held at 0, while x stays centred: 150 + 68 = 218.
    QTest::newRow("held at the top edge") << QRect(150, -300, 300, 200) << QPoint(218, 0);
}

void FormLoadURLTest::start_disablesMainWindowAndShowsCentredOverIt()
{
    QFETCH(QRect, mainWindow);
    QFETCH(QPoint, expected);
    // A panel at the top or left moves the available area away from (0, 0), so both the input and
    // the expected place are shifted by its corner.
    const QPoint desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry().topLeft();
    m_main->move(desktop + mainWindow.topLeft());
    // The rows give sizes with the frame, but resize takes the size without it, so the decoration
    // is subtracted first. The comparison below confirms the starting geometry before the form is
    // placed from it.
    m_main->resize(mainWindow.size() - (m_main->frameGeometry().size() - m_main->size()));
    QCOMPARE(m_main->frameGeometry(), mainWindow.translated(desktop));

    m_form->downloadStarted();

    QVERIFY(!m_main->isEnabled());
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->isEnabled());
    QVERIFY(m_animation->isRunning());
    QCOMPARE(m_form->frameGeometry().topLeft(), desktop + expected);
}

void FormLoadURLTest::progress_rewritesTheLineWithThePageCounters()
{
    m_form->setPages(PageCounters{1, 1});
    m_form->downloadStarted();

    m_form->downloadProgress(0);
    QCOMPARE(m_label->text(), u"Загрузка страницы: 0 Kb 1/1"_s);
    m_form->downloadProgress(40000);
    QCOMPARE(m_label->text(), u"Загрузка страницы: 2 Kb 1/1"_s);
}

void FormLoadURLTest::stop_standsOnFrame1AndMainWindowWaitsForSettle()
{
    m_form->downloadStarted();
    // Waiting until the animation is past frame 2 makes the check for frame 1 after the stop prove
    // a rewind, not an animation that never moved.
    QTRY_VERIFY_WITH_TIMEOUT(m_animation->currentFrame() > 2, Patience);

    m_form->downloadStopped(false);
    QVERIFY(!m_animation->isRunning());
    QCOMPARE(m_animation->currentFrame(), 1);
    QTest::qWait(350); // several frame times: it must not move on by itself
    QCOMPARE(m_animation->currentFrame(), 1);
    QVERIFY(m_form->isVisible());
    QVERIFY(!m_main->isEnabled());

    m_form->settle();
    QVERIFY(m_main->isEnabled());
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_animation->currentFrame(), 1);
}

void FormLoadURLTest::settle_withoutADownload_onlyEnablesTheMainWindow()
{
    m_main->setEnabled(false); // the scan gives the main window back after a failed start, too
    m_form->settle();
    QVERIFY(m_main->isEnabled());
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_label->text(), u"Загрузка страницы: 0 Kb -/-"_s);
}

void FormLoadURLTest::secondDownload_showsAtTheFirstPlaceWithThePreviousLine()
{
    m_form->setPages(PageCounters{1, 1});
    m_form->downloadStarted();
    const QPoint firstPlace = m_form->frameGeometry().topLeft();
    m_form->downloadProgress(40000);
    m_form->downloadStopped(true);
    m_form->settle();

    m_main->move(m_main->pos() + QPoint(150, 90));
    m_form->downloadStarted();
    QVERIFY(m_form->isVisible());
    QVERIFY(!m_main->isEnabled());
    // The main window has moved by (150, 90), yet the form keeps its first place: centring happens
    // on the first showing only.
    QCOMPARE(m_form->frameGeometry().topLeft(), firstPlace);
    QCOMPARE(m_label->text(), u"Загрузка страницы: 2 Kb 1/1"_s);

    // Fewer bytes than before must lower the count from 2 to 1, so the line follows the latest
    // value and is not a running total.
    m_form->downloadProgress(15360);
    QCOMPARE(m_label->text(), u"Загрузка страницы: 1 Kb 1/1"_s);
}

void FormLoadURLTest::animation_loopsThroughAllFramesWhileRunning()
{
    // The spy is attached before the start so that the first change is not missed.
    QSignalSpy frames(m_animation, &BadgeAnimation::frameChanged);
    m_form->downloadStarted();

    // Past frame 13 and round to frame 1 again, one frame at a time.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 14, 3 * Patience);
    // The animation stands on frame 1, so the first signal must carry 2. With 13 frames, 12 % 13 +
    // 1 = 13 and then 13 % 13 + 1 = 1, which makes the 13th signal the wrap.
    int previous = 1;
    for (const QList<QVariant>& signal : frames) {
        const int frame = signal.at(0).toInt();
        QCOMPARE(frame, previous % BadgeAnimation::FrameCount + 1);
        previous = frame;
    }
    QVERIFY(m_animation->isRunning());
}

void FormLoadURLTest::animation_turnsFromFaceOnToEdgeOnAndBack()
{
    QList<int> heights;
    for (int frame = 1; frame <= BadgeAnimation::FrameCount; ++frame) {
        const QImage image = m_animation->frameImage(frame);
        QCOMPARE(image.size(), QSize(60, 39));
        heights.append(badgeHeight(image));
    }
    QVERIFY2(heights.first() >= 37, qPrintable(u"frame 1 is %1 rows high"_s.arg(heights.first())));
    QVERIFY2(heights.last() >= 33, qPrintable(u"frame 13 is %1 rows high"_s.arg(heights.last())));
    // Frames count from 1 and the list from 0, so frame 2 compares entries 1 and 0. Heights must
    // strictly shrink up to frame 7 and strictly grow from frame 9; frames 7 and 8 are the equal,
    // edge-on pair checked below.
    for (int frame = 2; frame <= 7; ++frame)
        QVERIFY(heights.at(frame - 1) < heights.at(frame - 2));
    for (int frame = 9; frame <= 13; ++frame)
        QVERIFY(heights.at(frame - 1) > heights.at(frame - 2));
    QVERIFY(heights.at(6) <= 7);
    QCOMPARE(heights.at(6), heights.at(7));

    // Face-on it is a dark blue badge with white lettering on a clear background.
    const QImage faceOn = m_animation->frameImage(1);
    QCOMPARE(qAlpha(faceOn.pixel(0, 0)), 0);
    const QColor badge = faceOn.pixelColor(8, 19);
    QVERIFY(badge.blue() > 2 * badge.red() && badge.value() < 160);
    QCOMPARE(faceOn.pixelColor(20, 20), QColor(Qt::white)); // in the stem of the T
}

void FormLoadURLTest::window_showsTheBadgeOnItsOwnColourInsideABorder()
{
    m_form->downloadStarted();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Stopping puts the animation back on frame 1, so the grabbed picture does not depend on
    // timing. Without settle the window stays visible.
    m_form->downloadStopped(true);
    const QImage shown = m_form->grab().toImage();

    const QColor windowColour = m_form->palette().color(QPalette::Window);
    // The 60-pixel frame is centred in 164, so it starts at x = (164 - 60) / 2 = 52 and x = 20
    // lies beside it. The next point, y = 45, falls in the gap between animation and label.
    QCOMPARE(shown.pixelColor(20, 20), windowColour);
    QCOMPARE(shown.pixelColor(20, 45), windowColour);
    // Column 0 and the bottom right corner (163, 64) lie on the outermost pixels of the 164 by 65
    // window, where the border must differ from the background.
    QVERIFY(shown.pixelColor(0, 30) != windowColour);
    QVERIFY(shown.pixelColor(163, 64) != windowColour);
    // Frame 1 in the middle of the control: the badge's white T stem.
    QCOMPARE(shown.pixelColor(52 + 20, 20), QColor(Qt::white));
}

QTEST_MAIN(FormLoadURLTest)
#include "FormLoadURLTest.moc"
