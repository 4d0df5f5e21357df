/*
 * Checks how an error's text is finished and shown, and how a handler is kept from letting an
 * exception out. FakeMessageBoxes records the boxes instead of opening them, so the tests compare
 * kind and text afterwards. The guarded handlers are run both directly and as slots of a real
 * signal, with the exception thrown inside them.
 */
#include "app/ui/ErrorReport.h"

#include "fakes/FakeMessageBoxes.h"

#include <QObject>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using veltro::test::FakeMessageBoxes;

class ErrorReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withFullStop_data();
    void withFullStop();
    void reportError_showsErrorBoxWithFullStop();
    void guarded_reportsEscapingErrorAndGoesOn();
    void guarded_asSlot_takesTheArgumentsItWants();
};

// The rows fit one rule: a full stop is added when the last character's code is above that of the
// full stop, 0x2E. The slash, 0x2F, therefore gets one, while the hyphen, 0x2D, and the
// exclamation mark, 0x21, do not. An empty text has no last character and stays empty.
void ErrorReportTest::withFullStop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("ends in full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("letter") << u"a"_s << u"a."_s;
    QTest::newRow("comma") << u"a,"_s << u"a,"_s;
    QTest::newRow("blank") << u"a "_s << u"a "_s;
    QTest::newRow("hyphen") << u"a-"_s << u"a-"_s;
    QTest::newRow("exclamation mark is a lower code") << u"a!"_s << u"a!"_s;
    QTest::newRow("slash is a higher code") << u"a/"_s << u"a/."_s;
    QTest::newRow("colon") << u"path:"_s << u"path:."_s;
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("Cyrillic") << u"Привет"_s << u"Привет."_s;
    QTest::newRow("platform text") << u"Unable to write to /x/MyIni.ini"_s << u"Unable to write to /x/MyIni.ini."_s;
}

void ErrorReportTest::withFullStop()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(veltro::withFullStop(text), result);
}

void ErrorReportTest::reportError_showsErrorBoxWithFullStop()
{
    FakeMessageBoxes boxes;
    // The exception carries UTF-8 bytes, and the Cyrillic must come through whole.
    veltro::reportError(boxes, std::runtime_error("Файл не найден"));
    QCOMPARE(boxes.messages().size(), 1);
    QCOMPARE(boxes.messages().first(),
             (FakeMessageBoxes::Message{FakeMessageBoxes::Kind::Error, u"Файл не найден."_s}));
}

void ErrorReportTest::guarded_reportsEscapingErrorAndGoesOn()
{
    FakeMessageBoxes boxes;
    int runs = 0;
    // Throws on the first run and returns normally on the second, so one handler shows both
    // outcomes.
    auto handler = veltro::guarded(boxes, [&runs] {
        ++runs;
        if (runs == 1)
            throw std::runtime_error("Unable to write to /x/MyIni.ini");
    });

    handler();
    QCOMPARE(runs, 1);
    QCOMPARE(boxes.texts(), QStringList{u"Unable to write to /x/MyIni.ini."_s});
    QCOMPARE(boxes.messages().first().kind, FakeMessageBoxes::Kind::Error);

    // The program goes on: the next event runs the handler again, and nothing more is shown.
    handler();
    QCOMPARE(runs, 2);
    QCOMPARE(boxes.messages().size(), 1);
}

void ErrorReportTest::guarded_asSlot_takesTheArgumentsItWants()
{
    FakeMessageBoxes boxes;
    QObject sender;
    QStringList names;
    int plainRuns = 0;
    // Takes the signal's argument and throws each time. The second connection takes no argument,
    // and its count shows that the error did not keep the signal from reaching it.
    QObject::connect(&sender, &QObject::objectNameChanged, veltro::guarded(boxes, [&](const QString& name) {
        names.append(name);
        throw std::logic_error("bad name");
    }));
    QObject::connect(&sender, &QObject::objectNameChanged, veltro::guarded(boxes, [&] { ++plainRuns; }));

    sender.setObjectName(u"first"_s);
    // The signal is emitted when the name changes, so a second, different name is needed for a
    // second run.
    sender.setObjectName(u"second"_s);
    QCOMPARE(names, (QStringList{u"first"_s, u"second"_s}));
    QCOMPARE(plainRuns, 2);
    QCOMPARE(boxes.texts(), (QStringList{u"bad name."_s, u"bad name."_s}));
}

QTEST_GUILESS_MAIN(ErrorReportTest)
#include "ErrorReportTest.moc"
