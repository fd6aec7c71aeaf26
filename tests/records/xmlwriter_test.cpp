/*
 * Checks XML as it is written and read back: layout, escaping, characters that XML forbids,
 * saving, and the faults told for bad text. The stream tests give the same values to an
 * IndentedXmlWriter and an XmlRecordStream and compare the bytes, so the in-memory document is the
 * measure for the streamed one. A CollectingReader turns parse events into lists that can be
 * compared with what went in. The writer keeps its document in ZQ state, and a ShellFixture around
 * the tests supplies the data folder and the language that one of them switches.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <vector>

#include "platform/utf8.h"
#include "records/xmlreader.h"
#include "records/xmlwriter.h"
#include "shell/shellfixture.h"
#include "shell/state.h"

namespace {

// The writer puts this line, line feed included, before the root. The expected texts begin with
// it, so a row spells out only its elements.
const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// appendXmlText adds to a string that may already hold text; starting from an empty one, the
// result is exactly what the call added.
QByteArray cleanedUtf16(const QString &text)
{
    std::string out;
    ZQ::appendXmlText(out, text);
    return QByteArray::fromStdString(out);
}

// The explicit view picks the overload for raw UTF-8, which has to find invalid sequences itself;
// a QString would arrive already decoded.
QByteArray cleanedUtf8(const QByteArray &bytes)
{
    std::string out;
    ZQ::appendXmlText(out, QByteArrayView(bytes));
    return QByteArray::fromStdString(out);
}

// Collects every start tag with the values of the attributes asked for.
class CollectingReader : public ZQ::XmlEventReader {
public:
    explicit CollectingReader(QByteArray attributeName = "v") : attributeName_(std::move(attributeName)) {}
    QStringList events;
    QStringList values;

protected:
    void Event_StartDocument() override { events << "start document"; }
    // A start tag without the attribute adds an empty string, so the two lists stay in step. Since
    // events begins with "start document", values[i] belongs to events[i + 1].
    void Event_StartElement(const QString &name, const ZQ::XmlAttributeList &attributeList) override
    {
        events << name;
        values << attributeList.value(attributeName_);
    }
    void Event_EndDocument() override { events << "end document"; }

private:
    QByteArray attributeName_;
};

} // namespace

class XmlWriterTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every data row as well as every plain test, so
    // each row has a fixture of its own.
    void init() { fixture_ = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture_.reset(); }

    // The rows fix the white space: one tab for each level below the root and a line feed after
    // each line. Nothing is added inside a field, so "one\ntwo" keeps its own line feed and gets
    // no tabs. An empty field is still written with a start and an end tag, whereas a root without
    // children closes itself.
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two attribute records: five lines")
            << QByteArray("attributes")
            << declaration + "<r>\n\t<e a=\"1\" b=\"x\"/>\n\t<e a=\"2\" b=\"\"/>\n</r>\n";
        QTest::newRow("root without element children: two lines") << QByteArray("empty") << declaration + "<r/>\n";
        QTest::newRow("fields on the root, a multi-line text stays inside its element")
            << QByteArray("fields") << declaration + "<r>\n\t<f>one\ntwo</f>\n\t<g></g>\n</r>\n";
        QTest::newRow("a record with fields: its fields two tabs in")
            << QByteArray("nested") << declaration + "<r>\n\t<e>\n\t\t<f>1</f>\n\t\t<g>2</g>\n\t</e>\n</r>\n";
    }
    void layouts()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, expected);
        ZQ::IndentedXmlWriter writer("r");
        // The kind "empty" matches no branch, so the document is finished with its root alone.
        if (kind == "attributes") {
            writer.record("e").attribute("a", u"1").attribute("b", u"x");
            writer.record("e").attribute("a", u"2").attribute("b", u"");
        } else if (kind == "fields") {
            writer.root().field("f", u"one\ntwo").field("g", u"");
        } else if (kind == "nested") {
            writer.record("e").field("f", u"1").field("g", u"2");
        }
        QCOMPARE(writer.finishedText(), expected);
    }

    void theWriterStateHoldsTheDocumentUntilReleased()
    {
        ZQ::IndentedXmlWriter writer("r");
        const pugi::xml_node record = writer.record("e").node();
        QVERIFY(ZQ::rnxd);
        // pugixml handles compare by the node they point at, so these two checks prove identity
        // and not just equal content.
        QCOMPARE(ZQ::rnr, ZQ::rnxd->document_element());
        QCOMPARE(ZQ::rnn, record);
        // The nodes go with the document, so record must not be used after this line. rnr and rnn
        // have to be reset along with rnxd, or they would point into freed memory.
        ZQ::IndentedXmlWriter::releaseState();
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn);
    }

    // Below U+0020, XML 1.0 allows only tab, line feed and carriage return; it also excludes
    // surrogates, U+FFFE and U+FFFF. What is forbidden is dropped without a substitute, so its
    // neighbours close up.
    void cleaning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("tab, line feed, carriage return kept") << QString("a\tb\nc\rd") << QByteArray("a\tb\nc\rd");
        // The zero is joined on as a QChar because fromUtf16 without a length stops at the first
        // zero unit.
        QTest::newRow("other C0 controls dropped")
            << QString(QChar(0)) + QString::fromUtf16(u"a\u0001\u0008\u000B\u000C\u000E\u001Fb") << QByteArray("ab");
        QTest::newRow("U+FFFE and U+FFFF dropped") << QString::fromUtf16(u"x\uFFFEy\uFFFFz") << QByteArray("xyz");
        // The literals are split because a hex escape swallows every hex digit after it, and b and
        // c are hex digits.
        QTest::newRow("unpaired surrogates dropped")
            << QString::fromUtf16(u"a\xD800" u"b\xDC00" u"c") << QByteArray("abc");
        QTest::newRow("a high surrogate at the end dropped") << QString::fromUtf16(u"a\xD83D") << QByteArray("a");
        // These must stay: a proper surrogate pair, DEL, which XML 1.0 permits, and a genuine
        // U+FFFD, which must not be taken for the mark of a failed decoding.
        QTest::newRow("emoji, DEL, U+FFFD and non-Latin scripts kept")
            << QString::fromUtf16(u"\U0001F600\u007F\uFFFD\u0416\u05D0\u4E2D")
            << QString::fromUtf16(u"\U0001F600\u007F\uFFFD\u0416\u05D0\u4E2D").toUtf8();
    }
    void cleaning()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(cleanedUtf16(text), expected);
    }

    void cleaningUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("valid text kept") << QByteArray("\t\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80")
                                         << QByteArray("\t\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
        QTest::newRow("stray continuation bytes") << QByteArray("a\x80\xBF" "b") << QByteArray("ab");
        // C0 AF and E0 80 AF both spell the slash, 0x2F, in more bytes than it needs. UTF-8
        // forbids such forms, so neither may come out as a slash.
        QTest::newRow("overlong forms") << QByteArray("a\xC0\xAF\xE0\x80\xAF" "b") << QByteArray("ab");
        // ED A0 80 works out as U+D800, and F4 90 80 80 in the next row as U+110000, one past the
        // last code point. Both have the right pattern of lead and continuation bytes, so only a
        // check of the range rejects them.
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80" "b") << QByteArray("ab");
        QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80" "b") << QByteArray("ab");
        QTest::newRow("truncated sequence at the end") << QByteArray("a\xE4\xB8") << QByteArray("a");
        QTest::newRow("forbidden code points") << QByteArray("a\x01\xEF\xBF\xBE\xEF\xBF\xBF" "b") << QByteArray("ab");
        QTest::newRow("invalid lead bytes") << QByteArray("a\xF8\xFF" "b") << QByteArray("ab");
    }
    void cleaningUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QCOMPARE(cleanedUtf8(bytes), expected);
    }

    void attributeValuesComeBackThroughTheReader()
    {
        // A parser turns a literal tab or line break in an attribute value into a space, so these
        // come back unchanged only if they are written as character references.
        const QString tricky = QString::fromUtf16(u"& < > \" ' \t line\nnext\r\nlast\r \U0001F600 \u0645\u0631\u062D\u0628\u0627 "
                                                  u"\u65E5\u672C \u0001\u001B end");
        ZQ::IndentedXmlWriter writer("r");
        writer.record("e").attribute("v", tricky);
        writer.record("e").attribute("v", QByteArrayView("bytes \xFF kept"));
        CollectingReader reader;
        QVERIFY(reader.parse(writer.finishedText()).ok());
        QString expected = tricky;
        expected.remove(QChar(0x01)).remove(QChar(0x1B));
        // The empty first value is the root's, which has no v. The last has two blanks side by
        // side because the byte FF between them was dropped.
        QCOMPARE(reader.values, (QStringList{"", expected, "bytes  kept"}));
    }

    void aStreamGivesTheBytesOfTheDocument_data()
    {
        QString everyAsciiUnit;
        for (char16_t unit = 0; unit < 0x80; ++unit)
            everyAsciiUnit += QChar(unit);
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("records");
        QTest::newRow("no record") << QStringList{} << 0;
        QTest::newRow("every ASCII code unit") << QStringList{everyAsciiUnit, "", "plain"} << 2;
        QTest::newRow("forbidden and kept beyond ASCII")
            << QStringList{QString::fromUtf16(u"￾￿�Ø00xÜ00😀é中"),
                           QString::fromUtf16(u"Ø3D")}
            << 1;
        // A record carries 300 ampersands, five bytes each once escaped, and 300 characters of
        // three bytes: 2400 bytes, or about 4.8 million for 2000 records. That is enough to make
        // the stream hand over more than one piece.
        QTest::newRow("more than one piece") << QStringList{QString(300, QChar(u'&')), QString(300, QChar(0x4E2D))} << 2000;
    }
    void aStreamGivesTheBytesOfTheDocument()
    {
        QFETCH(QStringList, values);
        QFETCH(int, records);
        ZQ::IndentedXmlWriter document("root");
        QByteArray streamed;
        int pieces = 0;
        const platform::PieceSink sink = [&](QByteArrayView piece) {
            streamed += piece;
            ++pieces;
        };
        ZQ::XmlRecordStream stream("root", sink);
        for (int record = 0; record < records; ++record) {
            // Both writers get the same calls in the same order. The streamed record lives for one
            // pass of the loop, so it ends before the next one begins and before finish().
            ZQ::XmlElement element = document.record("e");
            ZQ::StreamedRecord streamedRecord = stream.record("e");
            for (const QString &value : values) {
                element.attribute("v", value);
                streamedRecord.attribute("v", value);
            }
        }
        // The root's end tag cannot be written before this call, since another record might still
        // follow, so the bytes are complete only now.
        stream.finish();
        QCOMPARE(streamed, document.finishedText());
        // The streamed text is not empty even without records, so a small document has to come as
        // exactly one piece.
        QCOMPARE(pieces > 1, records == 2000);
    }

    // A value given as UTF-8 is written as its text decoded would be, whatever the bytes: each row is
    // streamed from every offset, so that every byte meets every place in a word and in the tail.
    void aStreamedUtf8ValueGivesTheBytesOfItsText_data()
    {
        QByteArray everyAsciiByte;
        for (int byte = 0; byte < 0x80; ++byte)
            everyAsciiByte += char(byte);
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("every ASCII byte") << everyAsciiByte;
        QTest::newRow("beyond ASCII between characters to escape")
            << QByteArray("\xD0\x96&\xE4\xB8\xAD<\xF0\x9F\x98\x80\"\t\n\r x \xC3\xA9\xC3\xA9 \x7F");
        QTest::newRow("forbidden code points beside kept ones")
            << QByteArray("a\x01\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c\xEF\xBF\xBD" "d\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBB\xBF" "e");
        QTest::newRow("stray, overlong, surrogate, beyond U+10FFFF, truncated")
            << QByteArray("a\x80 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE4\xB8");
        QTest::newRow("invalid lead bytes") << QByteArray("a\xF8\xFF" "b");
        QTest::newRow("a byte order mark first") << QByteArray("\xEF\xBB\xBF" "a\xEF\xBB\xBF" "b");
        // The ASCII runs of 40, 17 and 9 bytes are longer than an eight-byte word. The row has 78
        // bytes and so gives 79 records, one for each offset and one for the end.
        QTest::newRow("long runs") << QByteArray(40, 'p') + "&" + QByteArray(17, 'q') + "\xE4\xB8\xAD" +
                                          QByteArray(9, 'r') + "\xD0\x96\xD0\x96\xD0\x96\xD0\x96";
    }
    void aStreamedUtf8ValueGivesTheBytesOfItsText()
    {
        QFETCH(QByteArray, bytes);
        ZQ::IndentedXmlWriter document("root");
        QByteArray streamed;
        const platform::PieceSink sink = [&](QByteArrayView piece) { streamed += piece; };
        ZQ::XmlRecordStream stream("root", sink);
        // The bound includes bytes.size(), so the last value is empty. An offset inside a
        // multi-byte character leaves continuation bytes in front, so the valid rows yield invalid
        // input too.
        for (qsizetype start = 0; start <= bytes.size(); ++start) {
            // Exactly as long as the value, so that a read past it shows under the sanitizer.
            const std::vector<char> value(bytes.begin() + start, bytes.end());
            const QByteArrayView view(value.data(), qsizetype(value.size()));
            // The document gets the decoded text and the stream the raw bytes, so a difference
            // points to how the stream handles UTF-8.
            document.record("e").attribute("v", platform::textOfUtf8(view));
            stream.record("e").attribute("v", view);
        }
        stream.finish();
        QCOMPARE(streamed, document.finishedText());
    }

    void theReaderRaisesEventsInDocumentOrder()
    {
        CollectingReader reader;
        // The text beside the elements raises no event, and c, which has no v, gives the empty
        // third value.
        QVERIFY(reader.parse("<a v='1'><b v='2'><c/></b>text<d v='4'/></a>").ok());
        QCOMPARE(reader.events, (QStringList{"start document", "a", "b", "c", "d", "end document"}));
        QCOMPARE(reader.values, (QStringList{"1", "2", "", "4"}));
    }

    void aTextThatIsNotWellFormedRaisesNoEvent_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("white space only") << QByteArray(" \n\t");
        // The first child is complete before the cut, yet nothing may be reported for it.
        QTest::newRow("truncated") << QByteArray("<reviews>\n\t<vurova num=\"0\" country=\"fr\"/>\n\t<vur");
        QTest::newRow("mismatched end tag") << QByteArray("<a><b v='1'/></c>");
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>");
    }
    void aTextThatIsNotWellFormedRaisesNoEvent()
    {
        QFETCH(QByteArray, text);
        CollectingReader reader;
        const platform::Outcome outcome = reader.parse(text);
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error.contains("not well-formed"));
        // Not even the start of the document is announced, so parse() has to judge the whole text
        // before it raises the first event. A listener therefore has no half-read document to
        // undo.
        QVERIFY(reader.events.isEmpty());
    }

    // The reader's faults are told in the program's words, in the program's language.
    void eachFaultIsToldInTheProgramsWords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        // Positions count bytes from 0: byte 5 here is the x after the exclamation mark. A text
        // that ends too early can be reported at its last byte, as in the next row, 19 bytes long
        // and told at 18.
        QTest::newRow("unknown tag") << QByteArray("<a><!x/></a>") << "a tag is of no known kind (at byte 5)."
                                     << "une balise n'est d'aucun type connu (à l'octet 5).";
        QTest::newRow("declaration") << QByteArray("<?xml version='1.0'")
                                     << "a processing instruction or the XML declaration is malformed (at byte 18)."
                                     << "une instruction de traitement ou la déclaration XML est mal formée "
                                        "(à l'octet 18).";
        QTest::newRow("comment") << QByteArray("<a><!-- x </a>") << "a comment is malformed (at byte 13)."
                                 << "un commentaire est mal formé (à l'octet 13).";
        QTest::newRow("CDATA") << QByteArray("<a><![CDATA[ x </a>") << "a CDATA section is malformed (at byte 12)."
                               << "une section CDATA est mal formée (à l'octet 12).";
        QTest::newRow("document type") << QByteArray("<!DOCTYPE a [ <a/>")
                                       << "the document type declaration is malformed (at byte 14)."
                                       << "la déclaration de type de document est mal formée (à l'octet 14).";
        QTest::newRow("start tag") << QByteArray("<a/x>") << "a start tag is malformed (at byte 3)."
                                   << "une balise ouvrante est mal formée (à l'octet 3).";
        QTest::newRow("attribute") << QByteArray("<applications><application n=\"0\"")
                                   << "an attribute is malformed (at byte 30)."
                                   << "un attribut est mal formé (à l'octet 30).";
        QTest::newRow("end tag") << QByteArray("<a></a b>") << "an end tag is malformed (at byte 7)."
                                 << "une balise fermante est mal formée (à l'octet 7).";
        // A wrong end tag and a missing one share this sentence, so the two rows differ in
        // position only: byte 5 is the b of the wrong tag, byte 2 the last byte of the unclosed
        // one.
        const QString mismatch = "an end tag does not close the element that is open, or an element is not closed";
        const QString mismatchFrench =
            "une balise fermante ne ferme pas l'élément ouvert, ou un élément n'est pas fermé";
        QTest::newRow("wrong end tag") << QByteArray("<a></b>") << mismatch + " (at byte 5)."
                                       << mismatchFrench + " (à l'octet 5).";
        QTest::newRow("element left open") << QByteArray("<a>") << mismatch + " (at byte 2)."
                                           << mismatchFrench + " (à l'octet 2).";
        QTest::newRow("no root element") << QByteArray("<!-- c -->") << "it has no root element (at byte 9)."
                                         << "il n'a pas d'élément racine (à l'octet 9).";
    }
    void eachFaultIsToldInTheProgramsWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, english);
        QFETCH(QString, french);
        CollectingReader reader;
        QCOMPARE(reader.parse(text).error, "is not well-formed XML: " + english);
        // The text is parsed again after the switch to get the French wording. English is checked
        // first because a new fixture starts with it.
        ShellFixture::useLanguage("fr");
        QCOMPARE(reader.parse(text).error, "n'est pas un fichier XML bien formé : " + french);
        QVERIFY(reader.events.isEmpty());
    }

    void deepNestingIsReadWithoutRecursion()
    {
        // Deep enough to exhaust the call stack of a reader that calls itself for each level; such
        // a reader would crash here and not merely fail a check.
        const int depth = 200000;
        QByteArray text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        CollectingReader reader;
        QVERIFY(reader.parse(text).ok());
        // 200000 names plus the start and the end of the document make 200002 events.
        QCOMPARE(reader.events.size(), depth + 2);
    }

    void savingReplacesTheWholeFile()
    {
        const QString path = fixture_->dataPath("out.xml");
        // The old file has 1000 bytes and the new one 44, so writing over it without cutting it
        // would leave x bytes at the end.
        fixture_->writeDataFile("out.xml", QByteArray(1000, 'x'));
        ZQ::IndentedXmlWriter writer("r");
        QVERIFY(writer.save(path).ok());
        QCOMPARE(fixture_->readDataFile("out.xml"), declaration + "<r/>\n");
    }

    void aFailedSaveSaysWhyAndKeepsTheOldFile()
    {
        // A folder of that name makes the save fail whatever rights the user running the test has.
        QVERIFY(QDir(fixture_->folder.path()).mkdir("taken.xml"));
        ZQ::IndentedXmlWriter writer("r");
        const platform::Outcome outcome = writer.save(fixture_->dataPath("taken.xml"));
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error.contains("taken.xml"));
        QVERIFY(QFileInfo(fixture_->dataPath("taken.xml")).isDir());
    }

private:
    std::unique_ptr<ShellFixture> fixture_;
};
ZQ_TEST(XmlWriterTest)

#include "xmlwriter_test.moc"
