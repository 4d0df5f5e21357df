/*
 * Checks how ChannelRec keeps text in fixed fields of one byte array: a length byte, then the text
 * in Windows-1251, then zeros. One data-driven pair writes with setText and compares the bytes,
 * the other lays out bytes by hand and reads them with text(), so a mistake made in both
 * directions cannot cancel itself out. The last test pins the place of each field in the record.
 */
#include "bases/ChannelRec.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// "идет открыто" in Windows-1251.
const QByteArray FreeToAir1251("\xE8\xE4\xE5\xF2\x20\xEE\xF2\xEA\xF0\xFB\xF2\xEE");

// A field as it should lie on disk: length byte, text bytes, zeros up to its size.
QByteArray fieldBytes(qsizetype size, const QByteArray& text)
{
    // The size counts the length byte, so a field of 101 bytes holds at most 100 of text. The cast
    // through quint8 in the next line stores lengths over 127, such as 150, as one unsigned byte.
    QByteArray bytes(size, '\0');
    bytes[0] = char(quint8(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

QByteArray bytesOf(std::span<const char> field)
{
    return QByteArray(field.data(), qsizetype(field.size()));
}

} // namespace

class ChannelRecTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textToField_storesTheFieldBytes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");

        const auto transp = int(RecField::Transp);
        const auto name = int(RecField::ChName);
        const auto video = int(RecField::Video);
        const auto coding = int(RecField::Coding);
        QTest::newRow("empty text") << name << QString() << fieldBytes(101, {});
        QTest::newRow("transponder of 160 is cut to 150")
            << transp << QString(160, u'7') << fieldBytes(151, QByteArray(150, '7'));
        QTest::newRow("name of exactly 100 fills the field")
            << name << QString(100, u'Я') << fieldBytes(101, QByteArray(100, '\xDF'));
        // Ten bytes of text fit into the 11 of this field: the last digit is lost and the blank
        // before it stays.
        QTest::newRow("video of 12 is cut to 10") << video << u"MPEG-4 HD 1"_s << fieldBytes(11, "MPEG-4 HD ");
        QTest::newRow("free to air") << coding << u"идет открыто"_s << fieldBytes(101, FreeToAir1251);
        // The expected literal is split in two because a hex escape takes in every hex digit that
        // follows, and b is one.
        QTest::newRow("U+0098 is the byte 0x98") << name << u"a\u0098b"_s
                                                 << fieldBytes(101, "a\x98"
                                                                    "b");
        // Each character that the code page lacks becomes one "?", also the second one here, which
        // takes two UTF-16 units.
        QTest::newRow("outside the code page") << name << u"a\u4E2D\U0001F600b"_s << fieldBytes(101, "a??b");
        // Cut by bytes of the code page, not by UTF-16 units: a pair is one "?".
        QTest::newRow("pairs before the cut")
            << video << QString(12, u'x').prepend(u"\U0001F600\U0001F600"_s) << fieldBytes(11, "??xxxxxxxx");
    }

    void textToField_storesTheFieldBytes()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);

        ChannelRec record;
        record.bytes.fill('\x55'); // whatever an earlier record left
        record.setText(RecField(field), text);
        // The whole field is compared, so the 0x55 bytes behind the text must have been
        // overwritten with zeros.
        QCOMPARE(bytesOf(record.field(RecField(field))), expected);
        // Nothing outside the field is touched.
        const RecFieldPlace place = RecFieldPlaces.at(std::size_t(field));
        for (qsizetype i = 0; i < ChannelRec::Size; ++i) {
            if (i < place.offset || i >= place.offset + place.size)
                QCOMPARE(record.bytes.at(std::size_t(i)), '\x55');
        }
    }

    void fieldToText_readsOnlyTheStoredText_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        const auto name = int(RecField::ChName);
        QTest::newRow("empty") << name << fieldBytes(101, {}) << QString();
        QByteArray junk = fieldBytes(101, "Mir");
        // Byte 0 is the length 3 and bytes 1 to 3 are the text, so the junk starts at 4, right
        // behind it.
        junk.replace(4, 20, QByteArray(20, 'J'));
        QTest::newRow("junk after the text is ignored") << name << junk << u"Mir"_s;
        QTest::newRow("Cyrillic") << int(RecField::Coding) << fieldBytes(101, FreeToAir1251) << u"идет открыто"_s;
        QTest::newRow("0x98 is U+0098") << name << fieldBytes(101, "\x98") << u"\u0098"_s;
        QByteArray damagedVideo = fieldBytes(11, "0123456789");
        // A length of 200 in a field of 11 bytes: reading has to stop after 10, the most the field
        // can hold.
        damagedVideo[0] = char(200);
        QTest::newRow("damaged length reads the field's longest text")
            << int(RecField::Video) << damagedVideo << u"0123456789"_s;
        QByteArray damagedTransp = fieldBytes(151, QByteArray(150, 't'));
        damagedTransp[0] = char(255);
        QTest::newRow("length 255 in the transponder") << int(RecField::Transp) << damagedTransp << QString(150, u't');
    }

    void fieldToText_readsOnlyTheStoredText()
    {
        QFETCH(int, field);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);

        // The field lies inside a whole record whose next field is full of other bytes: a
        // damaged length must not reach into it.
        ChannelRec record;
        record.bytes.fill('N');
        std::span<char> target = record.field(RecField(field));
        QCOMPARE(qsizetype(target.size()), bytes.size());
        std::copy(bytes.begin(), bytes.end(), target.begin());
        QCOMPARE(record.text(RecField(field)), expected);
    }

    void fields_lieOneAfterTheOtherInTheRecord()
    {
        ChannelRec record;
        const QStringList texts = {u"T"_s, u"N"_s, u"A"_s, u"V"_s, u"C"_s, u"01.02.2026"_s};
        // All fields are written before the first is read back, so a field that reached into its
        // neighbour would show up.
        for (int f = 0; f < RecFieldCount; ++f)
            record.setText(RecField(f), texts.at(f));
        // Each offset is the one before it plus that field's size: 0 + 151 = 151, 151 + 101 = 252,
        // 252 + 101 = 353, 353 + 11 = 364, 364 + 101 = 465. The date's text therefore starts at
        // 466, behind its length byte.
        const std::array<qsizetype, RecFieldCount> offsets = {0, 151, 252, 353, 364, 465};
        for (int f = 0; f < RecFieldCount; ++f) {
            QCOMPARE(record.bytes.at(std::size_t(offsets[f])), char(texts.at(f).size()));
            QCOMPARE(record.text(RecField(f)), texts.at(f));
        }
        QCOMPARE(QByteArray(record.bytes.data() + 466, 10), QByteArray("01.02.2026"));
    }
};

QTEST_GUILESS_MAIN(ChannelRecTest)
#include "ChannelRecTest.moc"
