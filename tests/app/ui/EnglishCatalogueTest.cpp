// The committed English catalogue: every text translated, in English, and with the same
// placeholders as its Russian source, so that no argument is lost or shown as "%2".

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// One message element of the catalogue. The type is kept as the file words it, since the test
// treats anything but empty as a fault.
struct Message
{
    QString context;
    QString source;
    QStringList translations; // one, or a form for each plural
    QString type;             // "unfinished", "vanished", "obsolete" or empty when done
};

// Reads the XML in one forward pass and returns the messages in file order. The error is written
// only on failure, so the caller passes an empty string and looks at it first: after an XML error
// the messages read up to that point are still returned.
QList<Message> readCatalogue(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    // Points into the last message or at the translation buffer. Appending to the messages may
    // move them in memory, so the pointer has to be cleared at the end of an element and taken
    // afresh.
    QString* text = nullptr; // what the characters read now belong to
    QString translation;
    QXmlStreamReader reader(&file);
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        const QStringView name = reader.name();
        // A byte element adds to the string being read: "xd" loses its x and is read as
        // hexadecimal d, 13. Its end leaves the pointer alone, so the characters after it go on in
        // the same string.
        if (reader.isStartElement()) {
            if (name == u"name")
                context = reader.readElementText();
            else if (name == u"message")
                messages.append({context, {}, {}, {}});
            else if (name == u"source")
                text = &messages.last().source;
            else if (name == u"translation") {
                messages.last().type = reader.attributes().value(u"type"_s).toString();
                translation.clear();
                text = &translation;
            } else if (name == u"numerusform") {
                messages.last().translations.append(QString());
                text = &messages.last().translations.last();
            } else if (name == u"byte" && text) // lupdate's form of a CR
                *text += QChar(reader.attributes().value(u"value"_s).mid(1).toUInt(nullptr, 16));
        } else if (reader.isCharacters() && text) {
            *text += reader.text();
        } else if (reader.isEndElement() && name != u"byte") {
            // A plain translation becomes the single entry, even when empty, so that the test can
            // report it. With plural forms the list is filled already and the buffer holds just
            // what stood between them.
            if (name == u"translation" && messages.last().translations.isEmpty())
                messages.last().translations.append(translation);
            // Between two plural forms the characters go to the buffer, not into the form just
            // closed. After other elements they belong to nothing and are dropped.
            text = name == u"numerusform" ? &translation : nullptr;
        }
    }
    if (reader.hasError())
        error = reader.errorString();
    return messages;
}

// Gives a set, so order and repetition do not count: "%1 of %2" matches "%2: %1". "%n" and "%Ln"
// are different members.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression placeholder(u"%(L?n|[1-9])"_s);
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

class EnglishCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMessage_translatedIntoEnglishWithItsPlaceholders();
};

// Gathers the faults and fails once at the end, so that one run lists them together. The check for
// an empty list comes first, because a catalogue without messages would otherwise pass. Plural
// forms are compared with the source one by one, so a form that leaves out "%n" is a fault too.
void EnglishCatalogueTest::everyMessage_translatedIntoEnglishWithItsPlaceholders()
{
    QString error;
    const QList<Message> messages = readCatalogue(QStringLiteral(VELTRO_ENGLISH_CATALOGUE), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());

    static const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
    QStringList faults;
    for (const Message& message : messages) {
        const QString where = message.context + u": "_s + message.source + u": "_s;
        if (!message.type.isEmpty())
            faults.append(where + message.type);
        for (const QString& translation : message.translations) {
            if (translation.isEmpty())
                faults.append(where + u"no translation"_s);
            else if (translation.contains(cyrillic))
                faults.append(where + u"not English: "_s + translation);
            else if (placeholders(translation) != placeholders(message.source))
                faults.append(where + u"other placeholders: "_s + translation);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(EnglishCatalogueTest)
#include "EnglishCatalogueTest.moc"
