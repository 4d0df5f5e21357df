// The window's language: pinned by "[Options] Language" of the settings file, else the system's,
// and the key kept as the user wrote it (the program never writes it).

#include "app/settings/LanguageSetting.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

// Each row of choice_data() becomes a real file, which the test loads and combines with a list of
// system languages. The second pair of functions runs a settings read and write over a file and
// looks at what became of the key.
class LanguageSettingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void settingsWritten_keepTheKeyAsItWasOrLeaveItOut_data();
    void settingsWritten_keepTheKeyAsItWasOrLeaveItOut();
};

void LanguageSettingTest::choice_data()
{
    // An empty QByteArray still creates a file, of zero length. Only "-" leaves the path without
    // one.
    QTest::addColumn<QByteArray>("file"); // the settings file's content; "-" for no file
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<WindowLanguage>("language");

    const QStringList russian{u"ru-RU"_s, u"en-US"_s};
    const QStringList german{u"de-DE"_s, u"de"_s, u"ru"_s};
    QTest::newRow("no file, system ru") << QByteArray("-") << russian << WindowLanguage::Russian;
    QTest::newRow("system uk") << QByteArray() << QStringList{u"uk-UA"_s} << WindowLanguage::Russian;
    // The country may follow "_" as well as "-", so both have to end the language part.
    QTest::newRow("system be, underscore") << QByteArray() << QStringList{u"be_BY"_s} << WindowLanguage::Russian;
    QTest::newRow("system ru without country") << QByteArray() << QStringList{u"ru"_s} << WindowLanguage::Russian;
    QTest::newRow("system en") << QByteArray() << QStringList{u"en-US"_s, u"en"_s} << WindowLanguage::English;
    // The list holds "ru" in third place, yet English is expected: only the first system language
    // decides.
    QTest::newRow("system de, ru only second") << QByteArray() << german << WindowLanguage::English;
    QTest::newRow("no system language") << QByteArray() << QStringList{} << WindowLanguage::English;
    // "rue" begins with "ru" but is another language, so the whole part before the country must
    // match, not a prefix.
    QTest::newRow("a language named like one") << QByteArray() << QStringList{u"rue-UA"_s} << WindowLanguage::English;
    QTest::newRow("pinned en over system ru")
        << QByteArray("[Options]\r\nLanguage=en\r\n") << russian << WindowLanguage::English;
    QTest::newRow("pinned ru over system de")
        << QByteArray("[Options]\r\nLanguage=ru\r\n") << german << WindowLanguage::Russian;
    QTest::newRow("pinned in any case, blanks around")
        << QByteArray("[options]\r\nlanguage = RU \r\n") << german << WindowLanguage::Russian;
    // An unknown value counts as not pinned rather than as English: with "de" stored, the Russian
    // system still gives Russian.
    QTest::newRow("unknown value: the system's")
        << QByteArray("[Options]\r\nLanguage=de\r\n") << russian << WindowLanguage::Russian;
    QTest::newRow("empty value: the system's")
        << QByteArray("[Options]\r\nLanguage=\r\n") << german << WindowLanguage::English;
    QTest::newRow("in another section: not pinned")
        << QByteArray("[Size]\r\nLanguage=en\r\n") << russian << WindowLanguage::Russian;
}

void LanguageSettingTest::choice()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, system);
    QFETCH(WindowLanguage, language);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"MyIni.ini"_s);
    // The QFile lives only inside this block. Its destructor closes it, so the bytes are on disk
    // before load() opens the path.
    if (file != "-") {
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        QCOMPARE(settings.write(file), file.size());
    }

    // The stored text is passed on unjudged; whether it names a language or gives way to the
    // system's list shows only in the final choice.
    QCOMPARE(chooseWindowLanguage(storedWindowLanguage(IniFile::load(path)), system), language);
}

void LanguageSettingTest::settingsWritten_keepTheKeyAsItWasOrLeaveItOut_data()
{
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("absent") << QByteArray("[Size]\r\nTop=1\r\n");
    QTest::newRow("pinned") << QByteArray("[Options]\r\nLanguage=en\r\n");
    QTest::newRow("unknown value, odd case") << QByteArray("[Options]\r\nLanguage=Klingon ; mine\r\n");
}

void LanguageSettingTest::settingsWritten_keepTheKeyAsItWasOrLeaveItOut()
{
    QFETCH(QByteArray, before);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"MyIni.ini"_s);
    {
        // The block closes the file before it is loaded and rewritten below.
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        QCOMPARE(settings.write(before), before.size());
    }
    const QString stored = storedWindowLanguage(IniFile::load(path));
    const SettingsFile file(path);
    // The empty placement only fills in size keys that the file lacks; their numbers play no part
    // in the checks below.
    file.write(file.read({}));

    // QString's comparison takes null and empty as equal, so this line alone would not notice an
    // empty key added to the file. The check for the absent key below does.
    QCOMPARE(storedWindowLanguage(IniFile::load(path)), stored);
    QFile settings(path);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray after = settings.readAll();
    // Null means that the file had no such key, in which case neither the key nor its section may
    // appear. Otherwise the old bytes must open the new file unchanged, odd value and trailing
    // text included, with the other sections after them.
    if (stored.isNull())
        QVERIFY2(!after.contains("Language") && !after.contains("Options"), after.constData());
    else
        QVERIFY2(after.startsWith(before), after.constData());
}

// A main function without a GUI application, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(LanguageSettingTest)
#include "LanguageSettingTest.moc"
