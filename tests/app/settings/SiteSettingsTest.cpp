// The section "Sites" of the settings file: the addresses it puts over the build's, what a
// scan says about addresses it cannot use, and that the section is written back only as read.

#include "app/settings/SiteSettings.h"
#include "app/settings/SiteManners.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using veltro::SettingsFile;
using veltro::SiteAddresses;
using veltro::StoredSettings;
using veltro::StoredSites;
using veltro::WindowPlacement;

namespace {

// Handed to read() as the fallback for the window's place. The writing test then replaces the
// placement, so these numbers never reach a file.
constexpr WindowPlacement Current{116, 203, 866, 503};

// Addresses on ".example" hosts, a name reserved for examples. A chart site there is treated as
// not set, which is what the "no chart site" rows rest on.
const SiteAddresses Build{QUrl(u"http://chart-site.example"_s), QUrl(u"http://chart-site.example/"_s),
                          QUrl(u"http://veltro.example"_s), QUrl(u"http://veltro.example/reklama.html"_s)};

// A build with usable addresses. The chart site has no trailing "/" while the home page has one,
// and the replacements in the rows below rely on that difference.
const SiteAddresses Live{QUrl(u"https://charts.test"_s), QUrl(u"https://charts.test/"_s), QUrl(u"http://makers.test"_s),
                         QUrl(u"http://makers.test/reklama.html"_s)};

// An unreadable file gives an empty array, which no expected content in this test equals.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so the settings code can open it right after.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The four addresses, "|"-joined, to compare at once.
QString joined(const SiteAddresses& sites)
{
    return QStringList{sites.chartSite.toString(), sites.chartHome.toString(), sites.makersSite.toString(),
                       sites.bannerPage.toString()}
        .join(u'|');
}

// What the message is about, told by the words that only it holds; "" for no message.
QString problemKind(const std::optional<QString>& message)
{
    // A null string compares equal to the empty "problem" of the rows that expect no complaint.
    if (!message)
        return QString();
    if (message->startsWith(u"Сайт с таблицами каналов не указан"_s))
        return u"no chart site"_s;
    // Takes the word after "ключ ", which is five characters long: from "ключ ChartSite задаёт" it
    // returns "ChartSite". The rows can thus check which key is blamed without repeating the whole
    // message.
    const qsizetype key = message->indexOf(u"ключ "_s);
    if (message->contains(u"не полный адрес http:// или https://"_s) && key >= 0)
        return u"not an address: "_s + message->mid(key + 5).section(u' ', 0, 0);
    // A message of neither kind is returned in full, so the failed comparison prints it.
    return u"other: "_s + *message;
}

} // namespace

Q_DECLARE_METATYPE(SiteAddresses)

class SiteSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If the folder could not be made, QTest runs none of them.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readAndCheck_data();
    void readAndCheck();
    void problem_namesTheFileAndTheKey();
    void pinnedLayout_isReadFromTheSection();
    void write_keepsTheSectionAsReadAndAddsNone_data();
    void write_keepsTheSectionAsReadAndAddsNone();
    void manners_data();
    void manners();

private:
    // One path for all tests, so each one has to overwrite or remove the file before relying on
    // its content.
    QString path() const { return m_dir.filePath(u"MyIni.ini"_s); }
    QTemporaryDir m_dir;
};

void SiteSettingsTest::readAndCheck_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SiteAddresses>("defaults");
    QTest::addColumn<QString>("addresses");
    QTest::addColumn<QString>("problem");

    // Without the section the build's addresses stay as they are, and the complaint comes only
    // from judging the result.
    QTest::newRow("no section, placeholder build")
        << QByteArray("[Size]\r\nTop=1\r\n") << Build << joined(Build) << u"no chart site"_s;
    QTest::newRow("no section, live build") << QByteArray() << Live << joined(Live) << QString();
    QTest::newRow("all four set")
        << QByteArray("[Sites]\r\nChartSite=https://charts.test\r\nChartHome=https://charts.test/\r\n"
                      "MakersSite=http://makers.test\r\nBannerPage=http://makers.test/reklama.html\r\n")
        << Build << joined(Live) << QString();
    // Each key overrides only its own address. The other three still point to ".example" hosts and
    // nothing is reported: only the chart site is tested for being a placeholder. A plain IP
    // address with a port is accepted.
    QTest::newRow("chart site alone; the rest from the build")
        << QByteArray("[sites]\r\nchartsite = \"http://127.0.0.1:8351\"\r\n") << Build
        << u"http://127.0.0.1:8351|http://chart-site.example/|http://veltro.example|"
           u"http://veltro.example/reklama.html"_s
        << QString();
    // Both slashes go, so the result equals Live, whose chart site has none.
    QTest::newRow("a trailing / of the chart site is dropped")
        << QByteArray("[Sites]\r\nChartSite=https://charts.test//\r\n") << Live << joined(Live) << QString();
    // A key that is present but empty replaces the build's address by an empty one. It does not
    // fall back to Live, and this counts as no chart site rather than as a malformed address.
    QTest::newRow("empty chart site: none set") << QByteArray("[Sites]\r\nChartSite=\r\n") << Live
                                                << u"|https://charts.test/|http://makers.test|"
                                                   u"http://makers.test/reklama.html"_s
                                                << u"no chart site"_s;
    QTest::newRow("placeholder written by hand")
        << QByteArray("[Sites]\r\nChartSite=https://www.Charts.EXAMPLE\r\n") << Live
        << joined(Live).replace(u"https://charts.test|"_s, u"https://www.charts.example|"_s) << u"no chart site"_s;
    // Without a scheme QUrl takes this as a relative path. The value still reaches the addresses,
    // which lets the message name what was written.
    QTest::newRow("chart site not a URL")
        << QByteArray("[Sites]\r\nChartSite=charts.test\r\n") << Live
        << joined(Live).replace(u"https://charts.test|"_s, u"charts.test|"_s) << u"not an address: ChartSite"_s;
    QTest::newRow("ftp chart site") << QByteArray("[Sites]\r\nChartSite=ftp://charts.test\r\n") << Live
                                    << joined(Live).replace(u"https://charts.test|"_s, u"ftp://charts.test|"_s)
                                    << u"not an address: ChartSite"_s;
    // A scheme alone is not enough: with a single slash the rest is a path and the host is empty.
    QTest::newRow("banner page without host")
        << QByteArray("[Sites]\r\nBannerPage=http:/reklama.html\r\n") << Live
        << joined(Live).replace(u"http://makers.test/reklama.html"_s, u"http:/reklama.html"_s)
        << u"not an address: BannerPage"_s;
    // A "file" address is refused like "ftp" above, as only http and https count.
    QTest::newRow("makers' site a file") << QByteArray("[Sites]\r\nMakersSite=file:///etc/passwd\r\n") << Live
                                         << joined(Live).replace(u"http://makers.test|"_s, u"file:///etc/passwd|"_s)
                                         << u"not an address: MakersSite"_s;
    // Unlike an empty chart site, an empty home page is reported as a bad address under its own
    // key.
    QTest::newRow("empty home page") << QByteArray("[Sites]\r\nChartHome=\r\n") << Live
                                     << joined(Live).replace(u"https://charts.test/|"_s, u"|"_s)
                                     << u"not an address: ChartHome"_s;
    QTest::newRow("keys of another section are not ours")
        << QByteArray("[Size]\r\nChartSite=https://charts.test\r\n") << Build << joined(Build) << u"no chart site"_s;
}

void SiteSettingsTest::readAndCheck()
{
    QFETCH(QByteArray, file);
    QFETCH(SiteAddresses, defaults);
    QFETCH(QString, addresses);
    QFETCH(QString, problem);

    QVERIFY(writeAll(path(), file));
    // Two steps: the keys are read from the file, then laid over the defaults. Neither step
    // reports anything, so unusable values arrive here as written.
    const SiteAddresses sites =
        veltro::withStoredSites(defaults, veltro::readStoredSites(veltro::IniFile::load(path())));
    QCOMPARE(joined(sites), addresses);
    // The path is not read at this point, it only goes into the message.
    QCOMPARE(problemKind(veltro::siteAddressProblem(sites, path())), problem);
}

void SiteSettingsTest::problem_namesTheFileAndTheKey()
{
    // The message shows the path with the platform's own separators, so the expected text has to
    // be converted too.
    const QString settingsPath = QDir::toNativeSeparators(path());
    const std::optional<QString> none = veltro::siteAddressProblem(Build, path());
    QVERIFY(none);
    QVERIFY2(none->contains(settingsPath), qPrintable(*none));
    // The user must be able to mend the file from the message alone: it names the section and
    // shows how the line begins.
    QVERIFY2(none->contains(u"[Sites]"_s) && none->contains(u"ChartSite=https://"_s), qPrintable(*none));

    SiteAddresses sites = Live;
    // The blank makes this no full address. The message must quote it with the blank, not as
    // "%20", so that the user finds the text in the file.
    sites.chartHome = QUrl(u"charts test"_s);
    const std::optional<QString> bad = veltro::siteAddressProblem(sites, path());
    QVERIFY(bad);
    QVERIFY2(bad->contains(settingsPath), qPrintable(*bad));
    QVERIFY2(bad->contains(u"в разделе [Sites] ключ ChartHome задаёт «charts test»"_s), qPrintable(*bad));
}

void SiteSettingsTest::pinnedLayout_isReadFromTheSection()
{
    QVERIFY(writeAll(path(), "[Sites]\r\nlayout = rows-by-size\r\n"));
    QCOMPARE(veltro::storedPinnedLayout(veltro::IniFile::load(path())), u"rows-by-size"_s);
    QVERIFY(writeAll(path(), "[Sites]\r\nChartSite=http://charts.test\r\n"));
    // Null, not merely empty, says that no layout is pinned.
    QVERIFY(veltro::storedPinnedLayout(veltro::IniFile::load(path())).isNull());
}

void SiteSettingsTest::write_keepsTheSectionAsReadAndAddsNone_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // What the program writes of its own for the placement and languages set in the test. Each
    // expected file is the part that must survive, followed by this.
    const QByteArray settings = "[Size]\r\nTop=1\r\nLeft=2\r\nWh=900\r\nHh=600\r\n"
                                "[LngCheck]\r\nRus=1\r\nUkr=0\r\nBel=0\r\nOth=0\r\nOthText=\r\n";
    QTest::newRow("no file: no section") << QByteArray() << settings;
    // Top changes from 5 to 1 and the missing keys are added, so the result equals that of a new
    // file.
    QTest::newRow("no section: none added") << QByteArray("[Size]\r\nTop=5\r\n") << settings;
    // A stored key is written anew as "name=value", so the blanks and quotes go while the value
    // stays, even one that is no address. The comment line is kept, and the new sections follow
    // the old one.
    QTest::newRow("section kept in place, keys as read, none added")
        << QByteArray("[Sites]\r\nMakersSite = \"http://makers.test\"\r\nChartSite=not an address\r\n; mine\r\n")
        << QByteArray("[Sites]\r\nMakersSite=http://makers.test\r\nChartSite=not an address\r\n; mine\r\n") + settings;
    QTest::newRow("the pinned layout stays") << QByteArray("[Sites]\r\nLayout=table-per-transponder\r\n")
                                             << QByteArray("[Sites]\r\nLayout=table-per-transponder\r\n") + settings;
    // The values are not the defaults, so replacing them would show, and the program must not add
    // any manners that the file leaves out.
    QTest::newRow("manners stay, none written")
        << QByteArray("[Sites]\r\nPause=0.5\r\nUserAgent=Mine/1\r\n[Options]\r\nLossGuard=50\r\n")
        << QByteArray("[Sites]\r\nPause=0.5\r\nUserAgent=Mine/1\r\n[Options]\r\nLossGuard=50\r\n") + settings;
    QTest::newRow("an empty value stays empty")
        << QByteArray("[Sites]\r\nChartSite=\r\n") << QByteArray("[Sites]\r\nChartSite=\r\n") + settings;
}

// The window reads the file at start and writes it at the end, with what it read.
void SiteSettingsTest::write_keepsTheSectionAsReadAndAddsNone()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QFile::remove(path());
    // In this test an empty "before" means no file at all, unlike in readAndCheck(), which writes
    // an empty one.
    if (!before.isEmpty())
        QVERIFY(writeAll(path(), before));
    // Only placement and languages are replaced below. What was read of the sites stays in the
    // same object and goes back with it; a freshly made StoredSettings would not carry it.
    StoredSettings stored = SettingsFile(path()).read(Current);
    stored.placement = {1, 2, 900, 600};
    stored.languages = {};
    SettingsFile(path()).write(stored);
    QCOMPARE(readAll(path()), after);
}

void SiteSettingsTest::manners_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("userAgent");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("lossGuard");

    // The name and version with the site's address in brackets, as defaultUserAgent() must build
    // it from the two arguments in manners().
    const QByteArray ours = "Veltro/2.0 (+http://veltro.example)";
    // The defaults of the other two: a pause of 2 seconds, given here in milliseconds, and a guard
    // of 30 per cent.
    QTest::newRow("none set") << QByteArray() << ours << 2000 << 30;
    QTest::newRow("all set") << QByteArray("[Sites]\r\nUserAgent=Mine/1.0 (+https://mine.test)\r\nPause=5\r\n"
                                           "[Options]\r\nLossGuard=50\r\n")
                             << QByteArray("Mine/1.0 (+https://mine.test)") << 5000 << 50;
    // A comma works as the decimal sign, so "0,25" seconds are 250 ms, and a "%" after the number
    // is allowed.
    QTest::newRow("fractions and per cent") << QByteArray("[Sites]\r\nPause=0,25\r\n[Options]\r\nLossGuard=10 %\r\n")
                                            << ours << 250 << 10;
    // Both ends are valid values: 0 is no pause and 100 is accepted, whereas 101 in the next row
    // is not.
    QTest::newRow("no wait, no guard") << QByteArray("[Sites]\r\nPause=0\r\n[Options]\r\nLossGuard=100\r\n")
                                       << ours << 0 << 100;
    // A value out of range is dropped, not moved to the nearest limit: -1 gives 2000 ms rather
    // than 0, and 101 gives 30 rather than 100.
    QTest::newRow("unreadable values keep the defaults")
        << QByteArray("[Sites]\r\nUserAgent=\r\nPause=-1\r\n[Options]\r\nLossGuard=101\r\n") << ours << 2000
        << 30;
    // An hour is over the limit for a pause and gives the default as well, not the longest pause
    // allowed.
    QTest::newRow("too long a pause, words") << QByteArray("[Sites]\r\nPause=3600\r\n[Options]\r\nLossGuard=half\r\n")
                                             << ours << 2000 << 30;
    // The Cyrillic name is not used as a user agent; the default is sent in its place.
    QTest::newRow("a user agent that is no header text")
        << u"[Sites]\r\nUserAgent=Вельтро\r\n"_s.toUtf8() << ours << 2000 << 30;
}

void SiteSettingsTest::manners()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, userAgent);
    QFETCH(int, pauseMs);
    QFETCH(int, lossGuard);

    QFile::remove(path());
    QVERIFY(writeAll(path(), file));
    // Only the user agent is filled in. Pause and guard come from the defaults of SiteManners
    // itself, so a change there shows up in these rows.
    veltro::SiteManners defaults;
    defaults.userAgent = veltro::defaultUserAgent(u"2.0"_s, u"http://veltro.example"_s);
    const veltro::SiteManners manners = veltro::readSiteManners(veltro::IniFile::load(path()), defaults);
    QCOMPARE(manners.userAgent, userAgent);
    // The count is in milliseconds while the file gives seconds: 5 becomes 5000.
    QCOMPARE(manners.pause.count(), pauseMs);
    QCOMPARE(manners.lossGuardPercent, lossGuard);
}

QTEST_GUILESS_MAIN(SiteSettingsTest)
#include "SiteSettingsTest.moc"
