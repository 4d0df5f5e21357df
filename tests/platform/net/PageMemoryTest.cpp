/*
 * Checks that a downloaded page and the HTTP validators recorded for it are kept on disk as a
 * pair, through replacement, loss, damage, two writers at once and a held lock. Each test opens
 * its own PageMemory on one temporary folder that lives as long as the test object, so what one
 * test leaves is there for the next. Qt Test runs the slots in declared order, and the first one
 * needs that, since it expects nothing to be kept yet.
 */
#include "platform/net/PageMemory.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using veltro::HttpValidators;
using veltro::KeptDownload;
using veltro::PageMemory;

namespace {

QUrl chart(int position)
{
    return QUrl(u"http://charts.example/charts?position=%1"_s.arg(position));
}

// The date is the same for every call, so the etag alone tells one download's validators from
// another's.
KeptDownload kept(const QByteArray& etag, int rows = 100)
{
    return KeptDownload{HttpValidators{etag, "Tue, 15 Dec 2026 10:00:00 GMT"}, rows};
}

} // namespace

class PageMemoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }
    void remember_keepsPageAndValidators();
    void validators_onlyWithTheirPage();
    void damagedFiles_readAsNothingKept();
    void twoProgramsAtOnce_loseNoEntry();
    void heldLock_failsReadablyAndKeepsEarlier();

private:
    QString folder() const { return m_dir.path() + u'/'; }
    QTemporaryDir m_dir;
};

void PageMemoryTest::remember_keepsPageAndValidators()
{
    PageMemory memory(folder());
    QVERIFY(memory.validatorsFor(chart(13)).isEmpty());
    QVERIFY(!memory.keptPage(chart(13)));

    // One row is 41 bytes in UTF-8, so the page has 82000, and the size check below asks for a
    // file under 8200 bytes.
    const QByteArray page = QByteArray("<tr><td>Первый канал</td></tr>").repeated(2000);
    QCOMPARE(memory.remember(chart(13), page, kept("\"v1\"", 42)), QString());
    QCOMPARE(memory.keptPage(chart(13)), page);
    QCOMPARE(memory.validatorsFor(chart(13)), kept("\"v1\"").validators);
    QCOMPARE(memory.find(chart(13))->rows, 42);
    QVERIFY2(QFileInfo(memory.pagePath(chart(13))).size() < page.size() / 10, "kept compressed");
    QVERIFY(memory.validatorsFor(chart(5)).isEmpty());

    // A later download replaces both.
    QCOMPARE(memory.remember(chart(13), "<p>new</p>", kept("\"v2\"", 7)), QString());
    QCOMPARE(memory.keptPage(chart(13)), QByteArray("<p>new</p>"));
    QCOMPARE(memory.validatorsFor(chart(13)).etag, QByteArray("\"v2\""));
    // Nothing half-written is left about.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"validators.json"_s});
}

void PageMemoryTest::validators_onlyWithTheirPage()
{
    PageMemory memory(folder());
    QCOMPARE(memory.remember(chart(13), "<p>page</p>", kept("\"v1\"")), QString());
    // With the page gone, its validators must not be given out: a server could answer them with
    // "not modified", and there would be no page to use. The entry itself stays, as find() shows.
    QVERIFY(QFile::remove(memory.pagePath(chart(13))));
    QVERIFY(memory.validatorsFor(chart(13)).isEmpty());
    QVERIFY(memory.find(chart(13)).has_value());
}

void PageMemoryTest::damagedFiles_readAsNothingKept()
{
    PageMemory memory(folder());
    QCOMPARE(memory.remember(chart(13), "<p>page</p>", kept("\"v1\"")), QString());
    {
        // The inner block closes the file, so the bytes are on disk before the memory reads them.
        QFile page(memory.pagePath(chart(13)));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("not compressed at all");
    }
    QVERIFY(!memory.keptPage(chart(13)));
    {
        QFile validators(memory.validatorsPath());
        QVERIFY(validators.open(QIODevice::WriteOnly));
        validators.write("{ half");
    }
    QVERIFY(memory.validatorsFor(chart(13)).isEmpty());
    // And the next download mends it.
    QCOMPARE(memory.remember(chart(5), "<p>five</p>", kept("\"v5\"")), QString());
    QCOMPARE(memory.validatorsFor(chart(5)).etag, QByteArray("\"v5\""));
}

// Two checks on one folder at once, each a PageMemory of its own, each keeping its pages while
// the other does: every entry of both is there at the end, each with its page.
void PageMemoryTest::twoProgramsAtOnce_loseNoEntry()
{
    constexpr int Positions = 40;
    auto run = [this](int first) {
        PageMemory memory(folder());
        // Steps of two from 0 and from 1 give one thread the even positions and the other the odd
        // ones, 20 each.
        for (int position = first; position < Positions; position += 2) {
            const QByteArray etag = "\"" + QByteArray::number(position) + "\"";
            // A failure only ends this thread's run; the entries it did not keep are then missed
            // by the comparisons in the main thread.
            if (!memory.remember(chart(position), "<p>" + QByteArray::number(position) + "</p>", kept(etag))
                     .isEmpty())
                return;
        }
    };
    std::vector<std::thread> runs;
    runs.emplace_back(run, 0);
    runs.emplace_back(run, 1);
    for (std::thread& thread : runs)
        thread.join();

    PageMemory memory(folder());
    for (int position = 0; position < Positions; ++position) {
        QCOMPARE(memory.validatorsFor(chart(position)).etag, "\"" + QByteArray::number(position) + "\"");
        QCOMPARE(memory.keptPage(chart(position)), "<p>" + QByteArray::number(position) + "</p>");
    }
    QFile file(memory.validatorsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Positions 5 and 13, kept by earlier tests in the same folder, lie below 40 and are
    // overwritten here. An entry for position 40 or above left by an earlier test would break this
    // count.
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().size(), Positions);
}

void PageMemoryTest::heldLock_failsReadablyAndKeepsEarlier()
{
    PageMemory memory(folder());
    QCOMPARE(memory.remember(chart(13), "<p>page</p>", kept("\"v1\"")), QString());
    // The name must be the very one PageMemory locks, or remember() would succeed and give no
    // error to look at.
    QLockFile other(memory.validatorsPath() + u".lock"_s);
    QVERIFY(other.lock());
    memory.setLockPatience(std::chrono::milliseconds(50));
    const QString error = memory.remember(chart(13), "<p>newer</p>", kept("\"v2\""));
    QVERIFY(error.contains(QDir::toNativeSeparators(memory.validatorsPath())));
    // The old page must stay as well as the old etag: a newer page beside "v1" would be a pair
    // that no download gave.
    QCOMPARE(memory.keptPage(chart(13)), QByteArray("<p>page</p>"));
    QCOMPARE(memory.validatorsFor(chart(13)).etag, QByteArray("\"v1\""));
}

QTEST_GUILESS_MAIN(PageMemoryTest)
#include "PageMemoryTest.moc"
