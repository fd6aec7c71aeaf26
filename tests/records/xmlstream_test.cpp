/*
 * Reads the same XML text in two ways, whole through parse and in pieces through parseStreamed,
 * and checks that both give the same events and review rows. For texts the stream gives up on, it
 * checks that no row is left behind and that the complete load ends as a whole read does. The
 * readers put their rows into the window table of a shared fixture, so the helpers clear that
 * table before a read. The piece size is a global setting that the tests change in loops and
 * cleanup puts back.
 */
#include "support/harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "records/recordsfixture.h"
#include "records/reviewsfile.h"
#include "records/xmlreader.h"

using testsupport::RecordsFixture;

namespace {

const QString appId = QStringLiteral("284882215");
// Built from appId, so it has to stay below it: constants of one source file are initialized from
// top to bottom.
const QString reviewsFileName = appId + "_R.xml";

// Piece sizes that cut tokens, UTF-8 sequences and references at every place, and the default.
const QList<qsizetype> pieceSizes = {1, 2, 3, 5, 16, 0};

// Every start tag with its name and the values of a fixed set of attribute names.
class RecordingReader : public ZQ::XmlEventReader {
public:
    // One flat list in document order, so a single comparison covers names, values and sequence.
    QStringList events;

protected:
    void Event_StartDocument() override { events << "start document"; }
    void Event_StartElement(const QString &name, const ZQ::XmlAttributeList &attributeList) override
    {
        // Each name of the fixed set adds one entry whether or not the tag has it, so a value's
        // position tells its attribute. An attribute outside the set leaves no trace in the
        // events.
        QStringList values{name};
        for (const QString &attribute : attributeNames())
            values << attributeList.value(attribute);
        // The separator is a control character that XML 1.0 does not allow, so values holding
        // blanks, commas or bars cannot make two different tags look alike.
        events << values.join(QChar(0x1F));
    }
    void Event_EndDocument() override { events << "end document"; }

private:
    static const QStringList &attributeNames()
    {
        static const QStringList names = testsupport::applicationFieldNames() + testsupport::reviewFieldNames() +
                                         QStringList{"num", "x", "date", "text"};
        return names;
    }
};

// A review row from a `vurova` element with only these attributes: country, title, comment.
ZQ::TableRow row(const QString &country, const QString &title = {}, const QString &comment = {})
{
    // The cells go by position: country is the first of nine, title the sixth, comment the
    // seventh. The eighth is author_url, which a case has to spell out as a full row.
    return {country, "", "", "", "", title, comment, "", ""};
}

QByteArray reviews(const QByteArray &elements) { return "<reviews>" + elements + "</reviews>"; }

// What a load leaves: the review rows, what the user was told, the data folder.
struct LoadResult {
    std::vector<ZQ::TableRow> rows;
    QStringList told;
    QStringList files;
    // The bytes of the reviews file's ".bad" copy, taken after the load.
    QByteArray setAside;
    int progressMaximum = 0;

    // Compares member by member, so a field added here joins the check by itself; describe needs
    // it added by hand to show it on a failure.
    bool operator==(const LoadResult &) const = default;
};

QString describe(const LoadResult &result)
{
    QStringList rows;
    for (const ZQ::TableRow &row : result.rows)
        rows << row.join('|');
    // The bytes set aside are shown in hex because some of the texts hold NUL or bytes that are
    // not UTF-8.
    return QString("rows [%1] told [%2] files [%3] aside [%4] bar %5")
        .arg(rows.join("; "), result.told.join("; "), result.files.join(", "), QString::fromUtf8(result.setAside.toHex()))
        .arg(result.progressMaximum);
}

} // namespace

class XmlStreamTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // table or folder of another.
    void init()
    {
        fixture_ = std::make_unique<RecordsFixture>();
        fixture_->listApplications({RecordsFixture::applicationRow(appId)});
    }
    void cleanup()
    {
        // A failed check returns from the middle of a loop and leaves its piece size set; without
        // this reset the next test would run with it.
        ZQ::testing::setXmlPieceSize(0);
        fixture_.reset();
    }

    void theCommittedRecordFilesReadTheSameStreamed()
    {
        QDirIterator files(QStringLiteral(ZQ_TEST_FIXTURES), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
        int read = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            // The whole read is the reference: one set of events, compared with the stream's for
            // every piece size.
            RecordingReader whole;
            if (!whole.parse(text))
                continue; // a fixture of a fault: the give-up cases below cover those
            for (const qsizetype pieceSize : pieceSizes) {
                ZQ::testing::setXmlPieceSize(pieceSize);
                RecordingReader streamed;
                QVERIFY2(streamed.parseStreamed(path), qPrintable(path));
                QCOMPARE(streamed.events, whole.events);
            }
            // This match is case-sensitive, and files without such an element are compared by
            // events only.
            if (text.contains("<vurova"))
                expectSameRowsStreamed(text);
            ++read;
        }
        // Skipped files are not counted, so the test fails instead of passing emptily when the
        // fixture folder is missing or hardly any file can be parsed.
        QVERIFY(read >= 5);
    }

    void trickyTextsGiveTheSameRowsStreamed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::vector<ZQ::TableRow>>("expected");
        const QByteArray bom = "\xEF\xBB\xBF";
        const QByteArray plain = reviews("<vurova country=\"fr\"/>");
        QTest::newRow("the five entities")
            << reviews("<vurova country=\"fr\" comment=\"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;\"/>")
            << std::vector{row("fr", "", "a & b <c> \"d\" 'e'")};
        // 65 is A, hex 42 is B and hex 4a is J in either letter case, giving ABJJ. The title's
        // references need two, three and four bytes in UTF-8, and the leading zeros of 0065 still
        // give A.
        QTest::newRow("decimal and hex references, one to four bytes")
            << reviews("<vurova country=\"&#65;&#x42;&#x4a;&#x4A;\" title=\"&#233;&#x20AC;&#x1F600;&#0065;\"/>")
            << std::vector{row("ABJJ", QString::fromUtf8("\u00e9\u20ac\U0001F600A"))};
        QTest::newRow("references of a tab, a line feed, a carriage return are kept")
            << reviews("<vurova country=\"fr\" comment=\"a&#09;b&#10;c&#13;d&#13;&#10;e&#x9;\"/>")
            << std::vector{row("fr", "", "a\tb\nc\rd\r\ne\t")};
        // A carriage return with its line feed counts as one: after d the lone return gives one
        // blank, after e a return plus a pair gives two, after f two line feeds give two. With
        // pieces of one byte the pair is cut in its middle.
        QTest::newRow("raw tabs, line feeds and carriage returns become one blank each")
            << reviews("<vurova country=\"fr\" comment=\"a\tb\nc\r\nd\re\r\r\nf\n\n\"/>")
            << std::vector{row("fr", "", "a b c d e  f  ")};
        QTest::newRow("single quotes, the other quote inside")
            << reviews("<vurova country='fr' title='say \"hi\"' comment=\"it's\"/>")
            << std::vector{row("fr", "say \"hi\"", "it's")};
        // The values x, y and a belong to the misspelt names and must not reach the row.
        QTest::newRow("names alike in length and last letter stay apart")
            << reviews("<vurova tilte=\"x\" title=\"t\" coumtry=\"y\" country=\"fr\" authox_url=\"a\" author_url=\"u\"/>")
            << std::vector<ZQ::TableRow>{{"fr", "", "", "", "", "t", "", "u", ""}};
        QTest::newRow("the first of two attributes of a name")
            << reviews("<vurova country=\"first\" title=\"t\" country=\"second\"/>") << std::vector{row("first", "t")};
        // The comment holds a double hyphen, which strict XML forbids but both readers accept. The
        // element inside the other comment must not become a row.
        QTest::newRow("comments and instructions before, inside and after the root")
            << "<!-- a -- b --><?pi data?>\n" + reviews("<!--<vurova country=\"no\"/>--><?p x?><vurova country=\"fr\"/>") +
                   "\n<!-- end --><?tail?>\n"
            << std::vector{row("fr")};
        QTest::newRow("a byte-order mark") << bom + plain << std::vector{row("fr")};
        QTest::newRow("a byte-order mark and a declaration")
            << bom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + plain << std::vector{row("fr")};
        QTest::newRow("a declaration without encoding") << "<?xml version=\"1.0\"?>" + plain << std::vector{row("fr")};
        QTest::newRow("a declaration in single quotes, lower case, standalone")
            << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n" + plain << std::vector{row("fr")};
        // An unknown entity does no harm in text between elements, while in an attribute value it
        // makes the stream give up, as a case further down shows.
        QTest::newRow("text between elements")
            << reviews("text &amp; &unknown; > ]]> <vurova country=\"fr\">inner</vurova>tail\n<x>y</x>")
            << std::vector{row("fr")};
        QTest::newRow("blanks around = and inside tags")
            << "<reviews >" + QByteArray("<vurova  country = \"fr\"\n\ttitle\t=\t't'\r\n></vurova >") + "</reviews\n>"
            << std::vector{row("fr", "t")};
        // Depth and letter case do not matter, but the full name does: "review" gives no row.
        QTest::newRow("vurova elements anywhere, in any case")
            << reviews("<deep><Vurova country=\"it\"/><a:b c.d-e_f=\"1\"/></deep><VUROVA country=\"es\"/>"
                       "<review country=\"no\"/>")
            << std::vector{row("it"), row("es")};
        QTest::newRow("markup characters in values")
            << reviews("<vurova country=\"fr\" title=\"a > b / c = d ?> -->\"/>")
            << std::vector{row("fr", "a > b / c = d ?> -->")};
        QTest::newRow("UTF-8 of every length")
            << reviews("<vurova country=\"fr\" comment=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 \xef\xbf\xbf\"/>")
            << std::vector{row("fr", "", QString::fromUtf8("\u00e9\u20ac\U0001F600 \uFFFF"))};
        // With pieces of 16 bytes this value runs over some 500 pieces and still has to arrive as
        // one cell of 8001 characters.
        QTest::newRow("a long value across pieces")
            << reviews("<vurova country=\"fr\" comment=\"" + QByteArray(5000, 'x') + "&amp;" + QByteArray(3000, 'y') + "\"/>")
            << std::vector{row("fr", "", QString(5000, 'x') + "&" + QString(3000, 'y'))};
        // An element without a known attribute still counts as a row, so two rows of empty cells
        // are expected, not none.
        QTest::newRow("missing attributes are empty cells")
            << reviews("<vurova/><vurova num=\"1\"></vurova>") << std::vector{row(""), row("")};
        QTest::newRow("the root alone") << QByteArray("<reviews/>") << std::vector<ZQ::TableRow>{};
    }
    void trickyTextsGiveTheSameRowsStreamed()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<ZQ::TableRow>, expected);
        // Ties the whole read to rows written by hand first; a mistake common to both ways of
        // reading would otherwise go unnoticed.
        QCOMPARE(wholeRows(text), expected);
        expectSameRowsStreamed(text);
    }

    void whatTheStreamDoesNotReadEndsAsReadWhole_data()
    {
        // There is no column of expected rows: what the whole read makes of a text is the
        // expectation.
        QTest::addColumn<QByteArray>("text");
        const QByteArray element = "<vurova country=\"fr\" title=\"t\"/>";
        QTest::newRow("a document type") << "<!DOCTYPE reviews>\n" + reviews(element);
        QTest::newRow("a CDATA section") << reviews("<![CDATA[ <x> ]]>" + element);
        QTest::newRow("Latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + reviews("<vurova title=\"Tr\xe8s\"/>");
        QTest::newRow("another encoding declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + reviews(element);
        QByteArray utf16("\xff\xfe");
        // Little-endian UTF-16 after its mark: each ASCII character is followed by a zero byte, so
        // "<" becomes 3C 00. The comma makes both appends the body of the loop.
        for (const char c : reviews(element))
            utf16 += c, utf16 += '\0';
        QTest::newRow("UTF-16") << utf16;
        QTest::newRow("an unknown entity") << reviews("<vurova country=\"&eacute;\"/>");
        QTest::newRow("an entity without its semicolon") << reviews("<vurova country=\"a &amp b\"/>");
        QTest::newRow("a bare ampersand") << reviews("<vurova country=\"a & b\"/>");
        QTest::newRow("a reference with a capital X") << reviews("<vurova country=\"&#X41;\"/>");
        QTest::newRow("a reference to NUL") << reviews("<vurova country=\"a&#0;b\"/>");
        // D800 is the first surrogate, which is no character by itself; hex 110000 in the next
        // case is one past the last code point, 10FFFF.
        QTest::newRow("a reference to a surrogate") << reviews("<vurova country=\"a&#xD800;b\"/>");
        QTest::newRow("a reference beyond Unicode") << reviews("<vurova country=\"&#x110000;\"/>");
        QTest::newRow("a reference without digits") << reviews("<vurova country=\"&#;&#x;\"/>");
        // The blank ends the hex escape; written together, the b would be taken as one more hex
        // digit.
        QTest::newRow("a control character in a value") << reviews("<vurova country=\"a\x01 b\"/>");
        QTest::newRow("a raw < in a value") << reviews("<vurova country=\"a<b\"/>");
        // The NUL is added as a counted byte because a string literal converted to a byte array
        // ends at its first NUL.
        QTest::newRow("a NUL byte") << reviews(element) + QByteArray(1, '\0') + "<x/>";
        QTest::newRow("invalid UTF-8") << reviews("<vurova country=\"fr\" title=\"Tr\xe8s\"/>");
        // E2 82 are the first two of the three bytes of the euro sign, so the sequence is still
        // open when the file ends.
        QTest::newRow("a cut UTF-8 sequence at the end") << reviews(element) + "\xe2\x82";
        QTest::newRow("mismatched tags") << QByteArray("<reviews><vurova country=\"fr\"></vurov></reviews>");
        QTest::newRow("an end tag of another element") << QByteArray("<reviews>") + element + "</review>";
        QTest::newRow("cut in a value") << QByteArray("<reviews>\n\t<vurova num=\"0\" country=\"fr\"/>\n\t<vurova country=\"u");
        QTest::newRow("cut after a start tag") << QByteArray("<reviews>") + element;
        QTest::newRow("an empty file") << QByteArray();
        QTest::newRow("blanks only") << QByteArray(" \n");
        QTest::newRow("two roots") << reviews(element) + "<reviews><vurova country=\"us\"/></reviews>";
        QTest::newRow("text outside the root") << "junk" + reviews(element);
        QTest::newRow("a declaration after blanks") << " <?xml version=\"1.0\"?>" + reviews(element);
        QTest::newRow("a declaration in capitals") << "<?XML version=\"1.0\"?>" + reviews(element);
        QTest::newRow("an attribute without a value") << reviews("<vurova country>");
        QTest::newRow("attributes without a blank between")
            << reviews("<vurova country=\"fr\"title=\"t\"/>");
        QTest::newRow("a name with a byte beyond ASCII") << reviews("<vurova pa\xc3\xafs=\"fr\"/>");
    }
    void whatTheStreamDoesNotReadEndsAsReadWhole()
    {
        QFETCH(QByteArray, text);
        fixture_->writeDataFile(reviewsFileName, text);
        for (const qsizetype pieceSize : pieceSizes) {
            ZQ::testing::setXmlPieceSize(pieceSize);
            fixture_->window.reviewTable.rows.clear();
            ZQ::XR01 reader;
            QVERIFY(!reader.parseStreamed(fixture_->dataPath(reviewsFileName)));
            // Several of these texts hold a good element before the fault, so this fails if the
            // reader adds rows before it knows that the stream succeeds.
            QVERIFY(fixture_->window.reviewTable.rows.empty());
        }
        ZQ::testing::setXmlPieceSize(0);
        const LoadResult streamed = load(text, &ZQ::xml_load_reviews);
        // Same text and same reader class, but straight through loadRecordFile; the comparison
        // then covers rows, messages, files, set-aside bytes and progress maximum together.
        const LoadResult whole = load(text, [] {
            ZQ::XR01 reader;
            ZQ::loadRecordFile(ZQ::applicationFile(appId, "_R.xml"), reader);
        });
        QVERIFY2(streamed == whole, qPrintable(describe(streamed) + "\n" + describe(whole)));
    }

    // A stream that gives up part way, after rows, leaves nothing behind: the rows of the whole read only.
    void aStreamThatGivesUpLateAddsNoRowOfItsOwn()
    {
        QByteArray text = reviews(QByteArray("<vurova country=\"fr\"/>").repeated(200) + "<vurova country=\"&eacute;\"/>");
        const LoadResult result = load(text, &ZQ::xml_load_reviews);
        // The unknown entity stands in element 201, after 200 good ones. Rows left by the stream
        // would push the count above 201, and the last row shows that the whole read keeps the
        // entity as plain text.
        QCOMPARE(result.rows.size(), size_t(201));
        QCOMPARE(result.rows.back(), row("&eacute;"));
        QVERIFY(result.told.isEmpty());

        // The text now ends in "</revie", so the root is never closed.
        text.chop(3); // now cut: nothing is listed, the file is set aside
        const LoadResult cut = load(text, &ZQ::xml_load_reviews);
        QVERIFY(cut.rows.empty());
        QCOMPARE(cut.told.size(), 1);
        QCOMPARE(cut.setAside, text);
        // The value load put there beforehand, so the bar was not given a maximum.
        QCOMPARE(cut.progressMaximum, -1);
    }

private:
    // The reader fills the fixture's table rather than returning rows, so the table is cleared
    // first and a copy handed back. A text that cannot be parsed gives an empty list, the same as
    // one without review elements.
    std::vector<ZQ::TableRow> wholeRows(const QByteArray &text)
    {
        fixture_->window.reviewTable.rows.clear();
        ZQ::XR01 reader;
        if (!reader.parse(text))
            return {};
        return fixture_->window.reviewTable.rows;
    }

    void expectSameRowsStreamed(const QByteArray &text)
    {
        // Has to come before the loop, which clears the table that wholeRows reads into.
        const std::vector<ZQ::TableRow> expected = wholeRows(text);
        fixture_->writeDataFile(reviewsFileName, text);
        for (const qsizetype pieceSize : pieceSizes) {
            ZQ::testing::setXmlPieceSize(pieceSize);
            fixture_->window.reviewTable.rows.clear();
            ZQ::XR01 reader;
            // A failed check leaves only this helper; the calling test runs on, already marked as
            // failed.
            QVERIFY2(reader.parseStreamed(fixture_->dataPath(reviewsFileName)),
                     qPrintable(QString("gave up with pieces of %1").arg(pieceSize)));
            QCOMPARE(fixture_->window.reviewTable.rows, expected);
        }
    }

    // Loads `text` as the reviews file of the selected application with `loader`, from a fresh data folder.
    template <class Loader> LoadResult load(const QByteArray &text, Loader loader)
    {
        QDir folder(fixture_->folder.path());
        // Removes what an earlier load left, such as a ".bad" file, which would otherwise show up
        // in this result's file list. Subfolders stay.
        for (const QString &name : folder.entryList(QDir::Files))
            folder.remove(name);
        fixture_->writeDataFile(reviewsFileName, text);
        fixture_->problems.clear();
        // A row is put in so that removeAllRows below meets a filled table before the loader runs.
        fixture_->window.reviewTable.rows = {row("xx")};
        // A marker: if it is still there afterwards, the loader set no other maximum.
        fixture_->window.progressMaximum = -1;
        fixture_->window.reviewTable.removeAllRows();
        loader();
        LoadResult result;
        result.rows = fixture_->window.reviewTable.rows;
        for (const testsupport::FileProblem &problem : fixture_->problems)
            result.told << problem.message + " " + problem.explanation;
        // Sorted by name so that two loads compare equal whatever order the file system lists in.
        result.files = folder.entryList(QDir::Files, QDir::Name);
        result.setAside = fixture_->readDataFile(reviewsFileName + ".bad");
        result.progressMaximum = fixture_->window.progressMaximum;
        return result;
    }

    std::unique_ptr<RecordsFixture> fixture_;
};
ZQ_TEST(XmlStreamTest)

#include "xmlstream_test.moc"
