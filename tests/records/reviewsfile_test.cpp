/*
 * Checks how an application's reviews are saved to XML and loaded back, and what happens to files
 * that are missing, damaged, oddly encoded or hold references XML forbids. A case fills the fake
 * review table or writes a file by hand, calls xml_create_reviews or xml_load_reviews, and
 * compares rows, bytes, process lines and reported problems. Both routines find their file through
 * the application selected in the fixture's window, so that selection must be set first. The
 * fixture is rebuilt for each test function and data row, since the routines work on global state.
 */
#include "support/harness.h"

#include <QFile>
#include <QTest>

#include "records/recordsfixture.h"
#include "records/reviewsfile.h"
#include "records/xmlreader.h"
#include "shell/state.h"
#include "support/overlongtexts.h"

using testsupport::OverlongText;
using testsupport::RecordsFixture;
using testsupport::overlongText;

namespace {

const QString appId = QStringLiteral("284882215");
// Built from appId, so it must stay below it: globals in one file are initialised in the order
// they are written.
const QString reviewsFileName = appId + "_R.xml";

// Gives the nine cells in column order. Country and rating vary, the rest is filler.
ZQ::TableRow review(const QString &country, const QString &rating)
{
    return {country, "id", rating, "1.0", "author", "title", "comment", "author_url", "application_url"};
}

} // namespace

class ReviewsFileTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture_ = std::make_unique<RecordsFixture>();
        // The later application is the selected one, so appId decides the file used unless a case
        // changes the selection.
        fixture_->listApplications({RecordsFixture::applicationRow("1"), RecordsFixture::applicationRow(appId)});
    }
    // The old fixture has to go before init builds the next. Otherwise the new one would register
    // its window first, and the old destructor would then clear that registration.
    void cleanup() { fixture_.reset(); }

    // The rows cover accents, a quote, markup characters, a line break and a tab inside a value,
    // characters beyond the 16-bit range, and empty cells. The result is compared byte for byte,
    // so layout and attribute order count too.
    void threeReviewsGiveTheGoldenFile()
    {
        // Columns: country, id, rating, version, author, title, comment, author_url, application_url.
        fixture_->window.reviewTable.rows = {
            {"fr", "1001", "5", "2.1", QString::fromUtf8("Zo\u00e9"), QString::fromUtf8("Tr\u00e8s bien"), "Parfait.",
             "https://a.example/1", "https://s.example/fr/app/id284882215"},
            {"us", "1002", "1", "2.0", "Bob & Al", "\"Broken\" <again>", "Crashes.\nEvery time.\tSad.", "", ""},
            {"jp", "1003", "4", "", QString::fromUtf16(u"\u7530\u4e2d"), QString::fromUtf16(u"\u3044\u3044"),
             QString::fromUtf16(u"\U0001F600 ok"), "u", "a"},
        };
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        QCOMPARE(fixture_->readDataFile(reviewsFileName), testsupport::recordsFixtureFile("reviews_three.xml"));
        // Order matters: the line says creating while the file is written and goes back to idle at
        // the end.
        QCOMPARE(fixture_->window.processLines, (QStringList{testsupport::processCreating, testsupport::processIdle}));
        QVERIFY(ZQ::str20.isEmpty());
        // Streamed: no document is built.
        QVERIFY(!ZQ::rnxd);
    }

    void nothingIsWrittenFromAnEmptyTable_data()
    {
        QTest::addColumn<bool>("reviewsListed");
        QTest::addColumn<bool>("applicationsListed");
        QTest::newRow("no review") << false << true;
        QTest::newRow("no application") << true << false;
    }
    void nothingIsWrittenFromAnEmptyTable()
    {
        QFETCH(bool, reviewsListed);
        QFETCH(bool, applicationsListed);
        // An earlier file shows whether the routine stops before opening its target; opening it
        // for writing first would destroy the saved reviews.
        fixture_->writeDataFile(reviewsFileName, "saved before");
        if (reviewsListed)
            fixture_->window.reviewTable.rows = {review("fr", "5")};
        if (!applicationsListed)
            fixture_->listApplications({});
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::NothingToWrite);
        QCOMPARE(fixture_->readDataFile(reviewsFileName), QByteArray("saved before"));
        // The creating line must not appear, since no file is begun.
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processIdle});
        QVERIFY(!ZQ::rnxd);
    }

    void duringAFetchTheLineStaysAtCreating()
    {
        // With b4 set the writer leaves out the closing idle line, so the display does not claim
        // to be idle while a longer operation goes on.
        ZQ::b4 = true;
        fixture_->window.reviewTable.rows = {review("fr", "5")};
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processCreating});
    }

    void textsComeBackUnchanged()
    {
        // XML turns plain line breaks and tabs inside an attribute into blanks, and a carriage
        // return before a line feed is lost. They come back intact only if they are written as
        // character references, which these texts check along with several scripts, outer blanks
        // and an empty value.
        const QStringList texts = {
            QString::fromUtf16(u"Fish & chips <b>bold</b> \"quoted\" 'single' a > b"),
            QString::fromUtf16(u"line one\nline two\r\nline three\rend\n"),
            QString::fromUtf16(u"\tindented\t\ttwice "),
            QString::fromUtf16(u"\U0001F600\U0001F44D\U0001F1EB\U0001F1F7 \u2764\uFE0F"),
            QString::fromUtf16(u"\u0645\u0645\u062A\u0627\u0632 \u05DE\u05E6\u05D5\u05D9\u05DF \u0425\u043E\u0440\u043E\u0448\u043E "
                               u"\u975E\u5E38\u597D \u3068\u3066\u3082\u826F\u3044 \uC88B\uC544\uC694 \u0E14\u0E35\u0E21\u0E32\u0E01"),
            QString("  surrounding blanks  "),
            QString(),
        };
        std::vector<ZQ::TableRow> rows;
        // The text goes into seven columns at once, so a column that was escaped differently would
        // show up. Country and rating stay fixed.
        for (const QString &text : texts)
            rows.push_back({"fr", text, "5", text, text, text, text, text, text});
        fixture_->window.reviewTable.rows = rows;
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        // Emptied so that the rows compared next can only have come from the file.
        fixture_->window.reviewTable.rows.clear();
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rows, rows);
    }

    void forbiddenCharactersAreDroppedAndTheRestKept()
    {
        const QString dirty = QString::fromUtf16(u"a\u0001b\u0008c\u000Bd\u001Fe\uFFFEf\uFFFFg\xD800h\tI\nJ\rK");
        fixture_->window.reviewTable.rows = {{"fr", "1", "5", "", "", dirty, dirty, "", ""}};
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        ZQ::xml_load_reviews();
        const QString clean = QStringLiteral("abcdefgh\tI\nJ\rK");
        QCOMPARE(fixture_->window.reviewTable.rows, (std::vector<ZQ::TableRow>{{"fr", "1", "5", "", "", clean, clean, "", ""}}));
        // The characters are dropped on writing. Had they reached the file, reading it would fail
        // and a problem would be reported.
        QVERIFY(fixture_->problems.isEmpty());
    }

    // A reference to U+0000, which XML does not allow, is dropped; the rest of the value is kept.
    void aReferenceToNulIsDroppedAndTheRestKept_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QString>("shown");
        // The blanks on both sides of the reference stay, hence two of them in "C  after".
        QTest::newRow("decimal") << QByteArray("C &#0; after") << "C  after";
        // Leading zeros do not change the value, so both &#x0000; and &#00; count as zero.
        QTest::newRow("hexadecimal, many zeros") << QByteArray("C&#x0000;after&#00;") << "Cafter";
        // The neighbours must still be decoded: &lt; gives <, &#65; gives A and &amp; gives &.
        QTest::newRow("next to other references") << QByteArray("&lt;&#0;&#65;&amp;") << "<A&";
    }
    void aReferenceToNulIsDroppedAndTheRestKept()
    {
        QFETCH(QByteArray, comment);
        QFETCH(QString, shown);
        // The leading comment holds a reference as well. It must neither stop the reading nor lead
        // the search for references astray in the two elements after it.
        fixture_->writeDataFile(reviewsFileName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reviews>\n"
                                                 "<!-- &#0; --><vurova country=\"de\" comment=\"" + comment + "\" rating=\"4\"/>\n"
                                                 "<vurova country=\"fr\" comment=\"" + comment + "\"/>\n</reviews>\n");
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rows,
                 (std::vector<ZQ::TableRow>{{"de", "", "4", "", "", "", shown, "", ""}, {"fr", "", "", "", "", "", shown, "", ""}}));
        QVERIFY(fixture_->problems.isEmpty());
    }

    // Markup that the parser reads as part of a value, or as a comment, a CDATA section, a processing
    // instruction or a document type, does not hide the references to U+0000 after it.
    void aReferenceToNulGoesWhateverMarkupComesBefore_data()
    {
        QTest::addColumn<QByteArray>("prolog");
        QTest::addColumn<QByteArray>("title"); // the attribute as written, quotes included
        QTest::addColumn<QString>("shownTitle");
        const QByteArray none;
        // Taken for a real comment, this opening would have no end, and the references in the
        // attribute after it would be passed over.
        QTest::newRow("comment opening in a value") << none << QByteArray("\"<!--\"") << "<!--";
        QTest::newRow("comment in a value") << none << QByteArray("\"<!-- &#0; -->\"") << "<!--  -->";
        QTest::newRow("CDATA opening in a value") << none << QByteArray("\"<![CDATA[&#x0;\"") << "<![CDATA[";
        QTest::newRow("instruction opening in a value") << none << QByteArray("\"<?\"") << "<?";
        QTest::newRow("closings in a value") << none << QByteArray("\"--> ?> ]]>\"") << "--> ?> ]]>";
        // The value is enclosed in single quotes, so the double quote inside is plain text and
        // must not be taken for its end.
        QTest::newRow("other quote in a value") << none << QByteArray("'\"<!--'") << "\"<!--";
        QTest::newRow("other quote, single") << none << QByteArray("\"'<?&#0;\"") << "'<?";
        // The reverse case: quotes inside a comment must not open a value, or the real attributes
        // would be read out of step.
        QTest::newRow("quote in a comment") << QByteArray("<!-- \" ' -->") << QByteArray("'x'") << "x";
        // An instruction ends at ?> even when a quote within it is still open.
        QTest::newRow("closing of an instruction in quotes") << QByteArray("<?p \"?>") << QByteArray("'x'") << "x";
        // Three traps inside one document type: a comment opening within an entity's literal, a
        // quote within a comment, and an apostrophe within an instruction. Misreading one of them
        // would misplace the end of the document type.
        QTest::newRow("comment opening in a document type")
            << QByteArray("<!DOCTYPE reviews [<!ENTITY e \"<!--\"><!-- \" --><?p '?>]>") << QByteArray("'x'") << "x";
        // The ]> inside the quoted literal does not close the document type; the last > does.
        QTest::newRow("closing in a document type's literal")
            << QByteArray("<!DOCTYPE reviews SYSTEM \"]>\">") << QByteArray("'x'") << "x";
        // 4294967296 is two to the power of 32, and so is hexadecimal 100000000. Held in 32 bits
        // both become 0, so they are dropped like a plain &#0; and leave "ab".
        QTest::newRow("a count that wraps to zero") << none << QByteArray("\"a&#4294967296;b&#x100000000;\"") << "ab";
    }
    void aReferenceToNulGoesWhateverMarkupComesBefore()
    {
        QFETCH(QByteArray, prolog);
        QFETCH(QByteArray, title);
        QFETCH(QString, shownTitle);
        // The comment attribute stands after the prolog and the title, so its references are found
        // only if both were passed correctly. "C &#0; after &#x0;!" becomes "C  after !".
        fixture_->writeDataFile(reviewsFileName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog +
                                                     "<reviews>\n<vurova country=\"de\" title=" + title +
                                                     " comment=\"C &#0; after &#x0;!\" rating=\"4\"/>\n</reviews>\n");
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rows,
                 (std::vector<ZQ::TableRow>{{"de", "", "4", "", "", shownTitle, "C  after !", "", ""}}));
        QVERIFY(fixture_->problems.isEmpty());
    }

    // Comments, CDATA sections and processing instructions keep their text; other references stay.
    void onlyReferencesToNulGo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("kept");
        // These look close but must stay: other values, no digits, a capital X, which XML does not
        // accept for hexadecimal, and a reference without its semicolon.
        QTest::newRow("none") << QByteArray("<a b=\"&#1;&#x20;&#;&#X0;&#0\"/>") << QByteArray("<a b=\"&#1;&#x20;&#;&#X0;&#0\"/>");
        QTest::newRow("in a value") << QByteArray("<a b=\"x&#0;y\">&#x0;z</a>") << QByteArray("<a b=\"xy\">z</a>");
        // The reference inside the comment stays, while the one after the root element goes, which
        // shows that the search resumes once the comment ends.
        QTest::newRow("in a comment") << QByteArray("<a><!-- &#0; --></a>&#0;") << QByteArray("<a><!-- &#0; --></a>");
        QTest::newRow("in a CDATA section") << QByteArray("<a><![CDATA[&#0;]]>&#0;</a>") << QByteArray("<a><![CDATA[&#0;]]></a>");
        QTest::newRow("in a processing instruction") << QByteArray("<?p &#0;?><a/>") << QByteArray("<?p &#0;?><a/>");
        // With no end in sight the rest of the text counts as comment, so just the reference
        // before it goes.
        QTest::newRow("comment without end") << QByteArray("<a>&#0;<!-- &#0;") << QByteArray("<a><!-- &#0;");
        // Without the semicolon this is not a complete reference, and the search must stop at the
        // end of the data.
        QTest::newRow("at the end, cut short") << QByteArray("<a>&#0") << QByteArray("<a>&#0");
        QTest::newRow("in a document type") << QByteArray("<!DOCTYPE a [<!ENTITY e \"&#0;\">]><a/>")
                                            << QByteArray("<!DOCTYPE a [<!ENTITY e \"&#0;\">]><a/>");
        // Sections nest: the first ]]> closes the inner one, so the second reference is still
        // inside the outer one and is kept. The search resumes after ]>, where the attribute's
        // reference goes.
        QTest::newRow("in a section of a document type")
            << QByteArray("<!DOCTYPE a [<![IGNORE[<![x[&#0;]]>&#0;]]>]><a b='&#0;'/>")
            << QByteArray("<!DOCTYPE a [<![IGNORE[<![x[&#0;]]>&#0;]]>]><a b=''/>");
        // A missing closing quote does not protect the reference: the value is searched up to the
        // end of the data.
        QTest::newRow("value without its closing quote") << QByteArray("<a b=\"&#0;") << QByteArray("<a b=\"");
        QTest::newRow("tag without its end") << QByteArray("<a b") << QByteArray("<a b");
        QByteArray utf16;
        // Puts a zero byte after each character, which is how UTF-16 stores ASCII with the low
        // byte first. The bytes of &#0; are then no longer adjacent, so nothing matches and the
        // text is left for the parser to decode.
        for (const char c : QByteArray("<a>&#0;</a>"))
            utf16 += c, utf16 += '\0';
        QTest::newRow("UTF-16") << utf16 << utf16;
    }
    void onlyReferencesToNulGo()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, kept);
        QCOMPARE(ZQ::withoutNulReferences(text), kept);
    }

    // A reviews file saved with a field past its limit gives the field back cut, never inside a
    // character, whether it is read as a stream (UTF-8) or whole (another encoding); the review's text
    // takes the long limit.
    void overlongFieldsAreCutAsTheFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept");
        // The column number has to fit the attribute: author is 4, title is 5 and comment is 6. A
        // wrong pair would look for the cut text in the wrong cell.
        const auto addRow = [](const char *tag, const QByteArray &encoding, const QByteArray &attribute, int column,
                               const OverlongText &overlong) {
            QTest::newRow(tag) << encoding << attribute << column << overlong.text << overlong.kept;
        };
        using testsupport::eAcute;
        addRow("title, streamed", "UTF-8", "title", 5, overlongText(eAcute, ZQ::shortFieldLimit));
        addRow("author, streamed", "UTF-8", "author", 4, overlongText(testsupport::grinning, ZQ::shortFieldLimit));
        // Each euro sign takes three bytes in UTF-8, so a cut made by bytes could fall inside one.
        addRow("text, streamed", "UTF-8", "comment", 6, overlongText(testsupport::euro, ZQ::longTextLimit));
        // The rows read whole use just the accented e, because ISO-8859-1 has neither the euro
        // sign nor the emoji.
        addRow("title, read whole", "ISO-8859-1", "title", 5, overlongText(eAcute, ZQ::shortFieldLimit));
        addRow("text, read whole", "ISO-8859-1", "comment", 6, overlongText(eAcute, ZQ::longTextLimit));
    }
    void overlongFieldsAreCutAsTheFileIsRead()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, attribute);
        QFETCH(int, column);
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);
        // The sample text is UTF-8, so for the other encoding it is converted to one byte per
        // character to match the declaration written in the file.
        const QByteArray value = encoding == "UTF-8" ? text : QString::fromUtf8(text).toLatin1();
        fixture_->writeDataFile(reviewsFileName, "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<reviews>\n"
                                                 "\t<vurova num=\"0\" country=\"fr\" " + attribute + "=\"" + value
                                                 + "\"/>\n</reviews>\n");
        ZQ::xml_load_reviews();
        // The expected row has two filled cells. The num attribute matches no column and leaves no
        // trace.
        QCOMPARE(fixture_->window.reviewTable.rows,
                 std::vector<ZQ::TableRow>{testsupport::withCells(ZQ::TableRow(ZQ::reviewColumns), {{0, "fr"}, {column, kept}})});
        QVERIFY(fixture_->problems.isEmpty());
    }

    void loadingFillsTheTableAndResetsTheBar()
    {
        // The element name is matched without regard to case and at whatever depth, so vurova,
        // Vurova inside deep, and VUROVA give three rows, while review gives none. Attributes may
        // come in a different order from the columns, and unknown ones such as num and other are
        // ignored.
        fixture_->writeDataFile(reviewsFileName,
                                "<reviews><vurova num=\"9\" comment=\"c\" rating=\"4\" country=\"de\" other=\"x\"/>"
                                "<deep><Vurova num=\"9\" country=\"it\"/></deep><VUROVA country=\"es\"/>"
                                "<review country=\"no\"/></reviews>");
        // This old row must be gone afterwards: loading replaces the contents and does not append.
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        ZQ::xml_load_reviews();
        const auto &rows = fixture_->window.reviewTable.rows;
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0], (ZQ::TableRow{"de", "", "4", "", "", "", "c", "", ""}));
        QCOMPARE(rows[1][0], QString("it"));
        QCOMPARE(rows[2][0], QString("es"));
        // After a load the bar is back at 0 with the fake window's store count as its maximum,
        // ready for a fetch over the stores.
        QCOMPARE(fixture_->window.progressValue, 0);
        QCOMPARE(fixture_->window.progressMaximum, 155);
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processIdle});
    }

    // A file without reviews is still a successful load, so the bar and the process line are
    // reset. A missing file leaves both alone.
    void aFileWithTheRootAloneGivesAnEmptyTable()
    {
        fixture_->writeDataFile(reviewsFileName, "<?xml version=\"1.0\"?>\n<reviews/>\n");
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rowCount(), 0);
        QCOMPARE(fixture_->window.progressMaximum, 155);
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processIdle});
    }

    void theFileOfTheSelectedApplicationIsRead()
    {
        fixture_->writeDataFile("1_R.xml", "<reviews><vurova country=\"one\"/></reviews>");
        fixture_->writeDataFile(reviewsFileName, "<reviews><vurova country=\"two\"/></reviews>");
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.cell(0, 0), QString("two"));
        // Row 0 has the identifier "1", so the same call now reads 1_R.xml.
        fixture_->window.applicationTable.selected = 0;
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.cell(0, 0), QString("one"));
        // One row, not two, as the second load replaced the first.
        QCOMPARE(fixture_->window.reviewTable.rowCount(), 1);
    }

    void aMissingFileEmptiesTheTableOnly()
    {
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rowCount(), 0);
        // Still the initial -1, so the routine returned before it reached the bar.
        QCOMPARE(fixture_->window.progressMaximum, -1);
        QVERIFY(fixture_->window.processLines.isEmpty());
    }

    void withoutAnApplicationTheTableIsNotTouched()
    {
        fixture_->writeDataFile(reviewsFileName, "<reviews><vurova country=\"two\"/></reviews>");
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        // Covers two ways of having no application: first an empty list, then a list with nothing
        // selected. In both the old row must stay, whereas a missing file empties the table.
        fixture_->listApplications({});
        ZQ::xml_load_reviews();
        fixture_->listApplications({RecordsFixture::applicationRow(appId)});
        // Set after listApplications, which would otherwise select the last row again.
        fixture_->window.applicationTable.selected = -1;
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rows, std::vector<ZQ::TableRow>{review("xx", "1")});
    }

    void aFileThatDoesNotParseIsKeptAsideAndNamed_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // A file of no bytes is damage and not an absent file: it has no root element, so it is
        // set aside as well.
        QTest::newRow("empty") << QByteArray();
        // The text breaks off inside the second element. The first review is complete, yet it must
        // not be listed.
        QTest::newRow("cut in an attribute")
            << QByteArray("<reviews>\n\t<vurova num=\"0\" country=\"fr\"/>\n\t<vurova num=\"1\" country=\"u");
        QTest::newRow("end tag of another element") << QByteArray("<reviews><vurova country=\"fr\"/></review>");
    }
    void aFileThatDoesNotParseIsKeptAsideAndNamed()
    {
        QFETCH(QByteArray, contents);
        fixture_->writeDataFile(reviewsFileName, contents);
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        ZQ::xml_load_reviews();

        expectKeptAsideAndTold(contents);
        // The closing quote is part of the search, so the path must end there and not run on into
        // the ".bad" name.
        QVERIFY(fixture_->problems[0].explanation.contains(fixture_->dataPath(reviewsFileName) + "\""));
        QVERIFY(fixture_->problems[0].explanation.contains("\"" + reviewsFileName + ".bad\""));
        QCOMPARE(fixture_->window.progressMaximum, -1);

        // Nothing listed, so nothing replaces the file at the next save; a new file never touches the kept one.
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::NothingToWrite);
        // A later save with real rows creates a fresh file under the usual name, and the copy set
        // aside keeps its bytes.
        fixture_->window.reviewTable.rows = {review("fr", "5")};
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        QCOMPARE(fixture_->readDataFile(reviewsFileName + ".bad"), contents);
    }

    void bytesThatAreNotUtf8MakeTheFileUnreadable_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("offset"); // of the first bad byte within the value
        // The byte e8 opens a three-byte sequence in UTF-8, but a plain s follows. The offset is 2
        // because "Tr" comes before it.
        QTest::newRow("Latin-1 without a declaration") << QByteArray("Tr\xe8s bien") << 2;
        QTest::newRow("stray continuation byte") << QByteArray("ok\x80") << 2;
        // c0 af would spell a slash in two bytes where one is enough, a form UTF-8 forbids.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << 1;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << 0;
        // f4 90 80 80 would be U+110000, the first value past the end of Unicode.
        QTest::newRow("beyond U+10FFFF") << QByteArray("x\xf4\x90\x80\x80") << 1;
        // The offset names the start of the broken sequence, not the blank that reveals it.
        QTest::newRow("sequence cut short") << QByteArray("\xe2\x82 ") << 0;
    }
    void bytesThatAreNotUtf8MakeTheFileUnreadable()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, offset);
        const QByteArray head = "<reviews><vurova country=\"fr\" comment=\"";
        const QByteArray contents = head + value + "\"/></reviews>";
        fixture_->writeDataFile(reviewsFileName, contents);
        fixture_->window.reviewTable.rows = {review("xx", "1")};
        ZQ::xml_load_reviews();

        expectKeptAsideAndTold(contents);
        // The message counts bytes from the start of the file and from zero. The head is 39 bytes
        // long, so the first row expects byte 41.
        const QString where = QString("is not valid UTF-8 text (at byte %1).").arg(head.size() + offset);
        QVERIFY2(fixture_->problems[0].explanation.contains(where), qPrintable(fixture_->problems[0].explanation));
        QVERIFY(fixture_->problems[0].explanation.contains("\"" + reviewsFileName + ".bad\""));
    }

    // Text in an encoding that a byte-order mark or the declaration names is read in that encoding.
    void declaredEncodingsAreRead_data()
    {
        const QString text = QString::fromUtf8("<reviews><vurova author=\"Zo\u00e9\" title=\"Tr\u00e8s bien \u20ac\"/></reviews>");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("title");
        // The title leaves out the euro sign because ISO-8859-1 cannot express it.
        QTest::newRow("ISO-8859-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<reviews><vurova author=\"Zo\xe9\" "
                          "title=\"Tr\xe8s bien\"/></reviews>")
            << QString::fromUtf8("Tr\u00e8s bien");
        QTest::newRow("UTF-8 with a byte-order mark") << "\xef\xbb\xbf" + text.toUtf8()
                                                      << QString::fromUtf8("Tr\u00e8s bien \u20ac");
        // The mark ff fe announces the low byte first, so the loop writes the low half before the
        // high one: the euro sign, U+20AC, becomes ac 20.
        QByteArray utf16("\xff\xfe");
        for (const QChar c : text)
            utf16 += char(c.unicode() & 0xff), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16 with a byte-order mark") << utf16 << QString::fromUtf8("Tr\u00e8s bien \u20ac");
    }
    void declaredEncodingsAreRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, title);
        fixture_->writeDataFile(reviewsFileName, contents);
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.rowCount(), 1);
        // The author is checked as well as the title, since its accented letter would be garbled
        // by a wrong guess at the encoding.
        QCOMPARE(fixture_->window.reviewTable.cell(0, 4), QString::fromUtf8("Zo\u00e9"));
        QCOMPARE(fixture_->window.reviewTable.cell(0, 5), title);
        QVERIFY(fixture_->problems.isEmpty());
    }

    void reviewIdentifiersAreDataNotPaths()
    {
        // The values look like paths. They must come back unchanged as text and have no say in
        // where the file is written.
        fixture_->window.reviewTable.rows = {{"fr", "../../etc/passwd", "5", "/", "..", "", "", "", ""}};
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        fixture_->window.reviewTable.rows.clear();
        ZQ::xml_load_reviews();
        QCOMPARE(fixture_->window.reviewTable.cell(0, 1), QString("../../etc/passwd"));
        // The one file present is named after the application's identifier, so the review's own
        // identifier created nothing in this folder.
        QCOMPARE(QDir(fixture_->folder.path()).entryList(QDir::Files), QStringList{reviewsFileName});
    }

private:
    // Nothing listed, the file renamed ".bad" as it was, and one message about it.
    void expectKeptAsideAndTold(const QByteArray &contents)
    {
        // Even reviews read before the error are not kept, and neither is the row listed earlier.
        QCOMPARE(fixture_->window.reviewTable.rowCount(), 0);
        QCOMPARE(fixture_->readDataFile(reviewsFileName + ".bad"), contents);
        // The original name must be free, which shows the file was moved and not copied.
        QVERIFY(!QFile::exists(fixture_->dataPath(reviewsFileName)));
        QCOMPARE(fixture_->problems.size(), 1);
        QCOMPARE(fixture_->problems[0].message, QString("The file could not be read."));
    }

    // Held by pointer so that it can be rebuilt between cases and keeps its address, which the
    // registered problem collector captures.
    std::unique_ptr<RecordsFixture> fixture_;
};
ZQ_TEST(ReviewsFileTest)

#include "reviewsfile_test.moc"
