/*
 * Checks the whitespace that ZQ::m_level adds to a pugixml tree. Each test parses a short
 * document, indents it from its root element at a given depth, and compares the serialised result
 * byte for byte.
 */
#include "support/harness.h"

#include <QTest>
#include <pugixml.hpp>
#include <sstream>

#include "shell/xmlindent.h"

namespace {

// format_raw adds no whitespace of its own, so any line break in the result is a text node in the
// tree.
std::string serialised(const pugi::xml_document &document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Parses `xml` keeping every text node, as a writer's fresh tree holds them.
void load(pugi::xml_document &document, const char *xml)
{
    document.load_string(xml, pugi::parse_default | pugi::parse_ws_pcdata);
}

} // namespace

class XmlIndentTest : public QObject {
    Q_OBJECT
private slots:
    void theWorkedExampleGivesSixLines()
    {
        pugi::xml_document document;
        load(document, "<r><a><b>some text</b></a><d>text</d></r>");
        // With the root at depth 0, a and d get one tab and b gets two. The closing tags of a and
        // r return to their own depth, while b and d hold only text and stay on one line.
        ZQ::m_level(document.document_element(), 0);
        QCOMPARE(QByteArray::fromStdString(serialised(document)),
                 QByteArray("<r>\n\t<a>\n\t\t<b>some text</b>\n\t</a>\n\t<d>text</d>\n</r>"));
    }

    void indenting_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("expected");
        // The depth is that of the element itself: at 2 its children get three tabs and its
        // closing tag two.
        QTest::newRow("depth 2") << QByteArray("<n><x/><y/></n>") << 2
                                 << QByteArray("<n>\n\t\t\t<x/>\n\t\t\t<y/>\n\t\t</n>");
        QTest::newRow("text only: unchanged") << QByteArray("<n>only text</n>") << 0 << QByteArray("<n>only text</n>");
        QTest::newRow("no children: unchanged") << QByteArray("<n/>") << 0 << QByteArray("<n/>");
        QTest::newRow("text between elements stays; the break follows it")
            << QByteArray("<n><x/>middle<y/></n>") << 0 << QByteArray("<n>\n\t<x/>middle\n\t<y/>\n</n>");
        QTest::newRow("a comment gets no break") << QByteArray("<n><!--c--><x/></n>") << 0
                                                 << QByteArray("<n><!--c-->\n\t<x/>\n</n>");
    }
    void indenting()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, depth);
        QFETCH(QByteArray, expected);
        pugi::xml_document document;
        // parse_default drops comments, so without parse_comments the comment row would lose the
        // node it is about.
        document.load_string(xml.constData(), pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments);
        ZQ::m_level(document.document_element(), depth);
        QCOMPARE(QByteArray::fromStdString(serialised(document)), expected);
    }
};
ZQ_TEST(XmlIndentTest)

#include "xmlindent_test.moc"
