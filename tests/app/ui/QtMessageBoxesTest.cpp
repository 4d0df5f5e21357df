/*
 * Opens real message boxes and checks what the user would see and what the call returns. The calls
 * block in the box's own event loop, so a test first arms answerNextBox, which copies the box's
 * properties into a SeenBox and presses a button. That press lets the call return, and the copy is
 * compared afterwards. The conversion of line ends is tested apart, without a box.
 */
#include "app/ui/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using veltro::QtMessageBoxes;

namespace {

// Holds copies of the box's properties, so that they can be compared after the box has closed. The
// defaults stand for a box that was not seen.
struct SeenBox
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool modal = false;
};

// Looks at the box once it is up, then presses the given button.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton press)
{
    // A timer of zero fires once an event loop runs, here the one of the modal box, so this has to
    // be called before the box is opened. The lambda writes through a reference, and so the
    // caller's SeenBox must live until the box closes.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The defaults then stay, and the comparison of the title fails on an empty string.
        if (!box)
            return;
        seen = {box->windowTitle(),     box->text(),         box->textFormat(), box->icon(),
                box->standardButtons(), box->parentWidget(), box->isModal()};
        // Comes after the copy, because the press closes the box.
        box->button(press)->click();
    });
}

} // namespace

class QtMessageBoxesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayText_data();
    void displayText();
    void box_data();
    void box();
    void confirm_data();
    void confirm();
};

// CR LF counts as a single line end, while two CRs are two and keep the blank line between them.
void QtMessageBoxesTest::displayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("CR") << u"a\rb"_s << u"a\nb"_s;
    QTest::newRow("CR LF") << u"a\r\nb"_s << u"a\nb"_s;
    QTest::newRow("LF") << u"a\nb"_s << u"a\nb"_s;
    QTest::newRow("CR CR") << u"a\r\rb"_s << u"a\n\nb"_s;
}

void QtMessageBoxesTest::displayText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QtMessageBoxes::displayText(text), shown);
}

// The four kinds of box differ in the method called and in the icon, so the method itself is a
// column and one test body serves them.
void QtMessageBoxesTest::box_data()
{
    QTest::addColumn<std::function<void(QtMessageBoxes&, const QString&)>>("show");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("warning") << std::function([](QtMessageBoxes& b, const QString& t) { b.warning(t); })
                             << QMessageBox::Warning;
    QTest::newRow("error") << std::function([](QtMessageBoxes& b, const QString& t) { b.error(t); })
                           << QMessageBox::Critical;
    QTest::newRow("information") << std::function([](QtMessageBoxes& b, const QString& t) { b.information(t); })
                                 << QMessageBox::Information;
    QTest::newRow("plain") << std::function([](QtMessageBoxes& b, const QString& t) { b.plain(t); })
                           << QMessageBox::NoIcon;
}

// The text holds both markup and a CR: the tags must stay as characters and the CR must arrive as
// LF.
void QtMessageBoxesTest::box()
{
    QFETCH(std::function<void(QtMessageBoxes&, const QString&)>, show);
    QFETCH(QMessageBox::Icon, icon);

    // Not shown; it serves as the parent that the box must report.
    QWidget window;
    QtMessageBoxes boxes(&window);
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    // Markup in a text is shown as it is.
    show(boxes, u"<b>Сохранено</b>\rстрока"_s);

    QCOMPARE(seen.title, u"Veltro  v2"_s);
    QCOMPARE(seen.text, u"<b>Сохранено</b>\nстрока"_s);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.parent, &window);
    QVERIFY(seen.modal);
}

void QtMessageBoxesTest::confirm_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<bool>("answer");

    QTest::newRow("Yes") << QMessageBox::Yes << true;
    QTest::newRow("No") << QMessageBox::No << false;
}

// Besides the answer, this checks that the box offers both buttons, whichever one the row presses.
void QtMessageBoxesTest::confirm()
{
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(bool, answer);

    QWidget window;
    QtMessageBoxes boxes(&window);
    SeenBox seen;
    answerNextBox(seen, press);
    QCOMPARE(boxes.confirm(u"Перезаписать?"_s), answer);
    QCOMPARE(seen.title, u"Veltro  v2"_s);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.icon, QMessageBox::Question);
}

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(QtMessageBoxesTest)
#include "QtMessageBoxesTest.moc"
