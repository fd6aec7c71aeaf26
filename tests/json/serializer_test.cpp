// Writing nodes as JSON text: layouts, numbers, the escaping modes and the options of the root.

#include "support/harness.h"

#include "jsontestsupport.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace ZQ;

namespace {

using Mode = JSO0::EncodeType;

// The text of a node holding only value, with the given options.
std::string writtenAlone(const JSONValue &value, Mode mode = Mode::InvisiblesOnly, bool escapeSlashes = true)
{
    // Append turns the untyped node into an array, so the text comes back as "[...]" and cutting
    // one character at each end leaves the value: "[true]" becomes "true". This relies on the
    // compact layout a new node starts with; in the pretty layout line breaks and indentation
    // would remain.
    JSO0 node;
    node.EncodeUnicode = mode;
    node.EscapeSlashes = escapeSlashes;
    node.Append(value);
    const std::string text = node.ToString();
    return text.substr(1, text.size() - 2);
}

using jsontest::jsonErrorOf;

// An object holding a number and a nested array, so that a layout shows two levels of indentation
// as well as both kinds of bracket.
JSONNode exampleNode()
{
    auto node = std::make_shared<JSO0>();
    node->Value("a", 1);
    auto list = std::make_shared<JSO0>();
    list->Append(1);
    list->Append(2);
    node->Child("b", list);
    return node;
}

} // namespace

// Qt Test runs the private slots one by one; a slot named x_data fills the table that x then reads
// with QFETCH, once per row. The expected texts are compared whole, so a change of spacing, member
// order or escaping fails a test.
class JsonSerializerTest : public QObject {
    Q_OBJECT
private slots:
    // A node that was given neither members nor elements is written as an object, while one parsed
    // from "[]" stays an array although it is just as empty. With nothing to put on lines of its
    // own, the pretty layout gives the same two characters.
    void emptyNodes()
    {
        for (bool compact : {true, false}) {
            JSO0 untyped;
            untyped.Compact = compact;
            QCOMPARE(untyped.ToString(), std::string("{}"));
            JSO0 array("[]", false);
            array.Compact = compact;
            QCOMPARE(array.ToString(), std::string("[]"));
            JSO0 object("{}", false);
            object.Compact = compact;
            QCOMPARE(object.ToString(), std::string("{}"));
        }
    }

    void layouts_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<qint64>("indent");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("compact") << true << qint64(2) << QByteArray(R"({"a":1,"b":[1,2]})");
        // The indentation is the depth times IndentSpacing: "a" stands at 2 blanks and the
        // elements of "b" at 4, or at 3 and 6 in the next row. There is no blank after the colon
        // in either layout.
        QTest::newRow("pretty") << false << qint64(2) << QByteArray("{\n  \"a\":1,\n  \"b\":[\n    1,\n    2\n  ]\n}");
        QTest::newRow("pretty by 3") << false << qint64(3)
                                     << QByteArray("{\n   \"a\":1,\n   \"b\":[\n      1,\n      2\n   ]\n}");
        // An IndentSpacing of zero or less overrides Compact = false: the line breaks go too, not
        // just the blanks.
        QTest::newRow("no indentation is compact") << false << qint64(0) << QByteArray(R"({"a":1,"b":[1,2]})");
        QTest::newRow("negative indentation is compact") << false << qint64(-4) << QByteArray(R"({"a":1,"b":[1,2]})");
    }
    void layouts()
    {
        QFETCH(bool, compact);
        QFETCH(qint64, indent);
        QFETCH(QByteArray, text);
        const JSONNode node = exampleNode();
        node->Compact = compact;
        node->IndentSpacing = indent;
        QCOMPARE(QByteArray::fromStdString(node->ToString()), text);
    }

    void prettyEmptyContainersStayOnTheirLine()
    {
        // The array in "c" is opened over several lines because it has an element, even though
        // that element is itself empty and stays "{}".
        JSO0 node(R"({"a":[],"b":{},"c":[{}]})", false);
        node.Compact = false;
        QCOMPARE(node.ToString(), std::string("{\n  \"a\":[],\n  \"b\":{},\n  \"c\":[\n    {}\n  ]\n}"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("text");
        // In a pattern, 0 is a digit that is written even when it is zero and # one that is
        // dropped when it is a trailing zero. This one therefore gives between one and fifteen
        // decimals, and its leading minus lets negative numbers show their sign.
        const QString standard = "-0.0##############";
        QTest::newRow("double one") << "double" << 1.0 << standard << QByteArray("1.0");
        QTest::newRow("half") << "double" << 0.5 << standard << QByteArray("0.5");
        QTest::newRow("negative") << "double" << -2.25 << standard << QByteArray("-2.25");
        // Large numbers are written out in full, without an exponent.
        QTest::newRow("ten to the 21") << "double" << 1e21 << standard << QByteArray("1000000000000000000000.0");
        // The digits are those of the stored binary value: the double nearest to 1e23 is exactly
        // 99999999999999991611392.
        QTest::newRow("ten to the 23") << "double" << 1e23 << standard << QByteArray("99999999999999991611392.0");
        QTest::newRow("ten to the -20") << "double" << 1e-20 << standard << QByteArray("0.0");
        // The sign follows the rounded result: at fifteen decimals -1e-20 is zero, and no "-0.0"
        // is written.
        QTest::newRow("tiny negative loses its sign") << "double" << -1e-20 << standard << QByteArray("0.0");
        // The double nearest to this literal is 123456789.12345679104328155..., so rounding at the
        // fifteenth decimal turns ...281 into ...282. Digits past the precision of a double are
        // kept, not replaced by zeros.
        QTest::newRow("fifteen decimals") << "double" << 123456789.123456789 << standard
                                          << QByteArray("123456789.123456791043282");
        QTest::newRow("a third") << "double" << 1.0 / 3 << standard << QByteArray("0.333333333333333");
        // The float nearest to 0.1 is 0.10000000149011611..., and widening it does not bring back
        // the decimal 0.1.
        QTest::newRow("single 0.1") << "single" << 0.1 << standard << QByteArray("0.100000001490116");
        QTest::newRow("currency") << "currency" << -12.5 << standard << QByteArray("-12.5");
        // Integers bypass the pattern; otherwise its obligatory decimal would make this "1.0".
        QTest::newRow("integer") << "integer" << 1.0 << standard << QByteArray("1");
        QTest::newRow("negative integer") << "integer" << -30.0 << standard << QByteArray("-30");
        QTest::newRow("two decimals always") << "double" << 2.5 << "0.00" << QByteArray("2.50");
        // The last kept digit is rounded, not cut off: 2.7 becomes 3.
        QTest::newRow("no decimals") << "double" << 2.7 << "0" << QByteArray("3");
        QTest::newRow("three integer digits") << "double" << 5.0 << "000.0#" << QByteArray("005.0");
        // Without a minus in the pattern just the magnitude is written, so the sign is lost from
        // the text.
        QTest::newRow("no minus in the pattern") << "double" << -1.5 << "0.0" << QByteArray("1.5");
    }
    void numbers()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QByteArray, text);
        JSO0 node;
        node.DecimalFormat = pattern.toStdString();
        // The table carries each value as a double; the type passed to Append decides how it is
        // written. Currency counts ten-thousandths, so -12.5 is stored as -125000.
        if (kind == "single")
            node.Append(static_cast<float>(value));
        else if (kind == "currency")
            node.Append(Currency{static_cast<std::int64_t>(value * 10000)});
        else if (kind == "integer")
            node.Append(static_cast<std::int64_t>(value));
        else
            node.Append(value);
        // Append made the node an array, hence the brackets around the expected number.
        QCOMPARE(QByteArray::fromStdString(node.ToString()), "[" + text + "]");
    }

    void wordsAndIntegerLimits()
    {
        QCOMPARE(writtenAlone(true), std::string("true"));
        QCOMPARE(writtenAlone(false), std::string("false"));
        QCOMPARE(writtenAlone(nullptr), std::string("null"));
        // The smallest 64-bit integer has no positive counterpart, so code that negated it before
        // writing its digits would overflow here.
        QCOMPARE(writtenAlone(std::numeric_limits<std::int64_t>::min()), std::string("-9223372036854775808"));
        QCOMPARE(writtenAlone(std::numeric_limits<std::int32_t>::max()), std::string("2147483647"));
    }

    void nonFiniteNumbers()
    {
        // Without Strict, infinities and NaN are written as bare words, which JSON does not allow,
        // and negative infinity loses its sign.
        const double infinity = std::numeric_limits<double>::infinity();
        QCOMPARE(writtenAlone(infinity), std::string("inf"));
        QCOMPARE(writtenAlone(-infinity), std::string("inf"));
        QCOMPARE(writtenAlone(std::nan("")), std::string("nan"));
        QCOMPARE(writtenAlone(-std::numeric_limits<float>::infinity()), std::string("inf"));

        const auto cases = {std::pair{infinity, QString("Illegal Value 'inf'")},
                            std::pair{-infinity, QString("Illegal Value 'inf'")},
                            std::pair{std::nan(""), QString("Illegal Value 'nan'")}};
        for (const auto &[value, expected] : cases) {
            auto deep = std::make_shared<JSO0>(); // its own Strict stays false: only the root's counts
            deep->Value("v", value);
            JSO0 root;
            root.Strict = true;
            root.Append(std::make_shared<JSO0>());
            // The number lies in an object inside an array inside the root array, so the root's
            // Strict has to reach down through two levels of children.
            root.Child(0)->Append(deep);
            QString message;
            std::string text = "untouched";
            // The assignment to text is reached only if ToString returns, so the old content shows
            // that no partial text came out.
            QCOMPARE(jsonErrorOf([&] { text = root.ToString(); }, &message), 10);
            QCOMPARE(message, expected);
            QCOMPARE(text, std::string("untouched"));
            // The middle node is the root of this second call, and its own Strict is false, so the
            // same number is now written instead of refused.
            QCOMPARE(root.Child(0)->ToString(), std::string(R"([{"v":)") + (std::isnan(value) ? "nan" : "inf") + "}]");
        }
    }

    void escapes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("escapeSlashes");
        QTest::addColumn<QByteArray>("written");
        // The modes travel as plain numbers and are cast to Mode in escapes(), which lets the last
        // row pass 7, a mode the writer does not know.
        const int raw = 0, invisibles = 1, all = 2;
        QTest::newRow("empty") << QByteArray("") << invisibles << true << QByteArray(R"("")");
        QTest::newRow("quote and backslash") << QByteArray("a\"b\\c") << invisibles << true << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("slash escaped") << QByteArray("a/b") << invisibles << true << QByteArray("\"a\\/b\"");
        QTest::newRow("slash kept") << QByteArray("a/b") << invisibles << false << QByteArray(R"("a/b")");
        QTest::newRow("short escapes") << QByteArray("\b\t\n\f\r") << raw << true << QByteArray("\"\\b\\t\\n\\f\\r\"");
        QTest::newRow("other control bytes") << QByteArray("\x1F\x01", 2) << raw << true
                                             << QByteArray("\"\\u001F\\u0001\"");
        // The explicit length keeps the NUL and the "b" after it in the QByteArray, which would
        // otherwise end at the first zero byte.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << invisibles << true << QByteArray("\"a\\u0000b\"");
        for (int mode : {raw, invisibles, all}) {
            const char *name = mode == raw ? "raw" : mode == invisibles ? "invisibles" : "all";
            const bool rawMode = mode == raw, allMode = mode == all;
            QTest::addRow("DEL, %s", name) << QByteArray("\x7F") << mode << true
                                           << (rawMode ? QByteArray("\"\x7F\"") : QByteArray("\"\\u007F\""));
            QTest::addRow("e acute, %s", name) << QByteArray("\xC3\xA9") << mode << true
                                               << (allMode ? QByteArray("\"\\u00E9\"") : QByteArray("\"\xC3\xA9\""));
            // Characters that cannot be seen are escaped in both modes other than raw, as are the
            // line separator and the byte order mark below.
            QTest::addRow("soft hyphen, %s", name) << QByteArray("\xC2\xAD") << mode << true
                                                   << (rawMode ? QByteArray("\"\xC2\xAD\"") : QByteArray("\"\\u00AD\""));
            QTest::addRow("line separator, %s", name)
                << QByteArray("\xE2\x80\xA8") << mode << true
                << (rawMode ? QByteArray("\"\xE2\x80\xA8\"") : QByteArray("\"\\u2028\""));
            QTest::addRow("byte order mark, %s", name)
                << QByteArray("\xEF\xBB\xBF") << mode << true
                << (rawMode ? QByteArray("\"\xEF\xBB\xBF\"") : QByteArray("\"\\uFEFF\""));
            QTest::addRow("euro sign, %s", name) << QByteArray("\xE2\x82\xAC") << mode << true
                                                 << (allMode ? QByteArray("\"\\u20AC\"") : QByteArray("\"\xE2\x82\xAC\""));
            // A character above U+FFFF needs a surrogate pair. For U+1F600, 0x1F600 - 0x10000 =
            // 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
            QTest::addRow("emoji, %s", name) << QByteArray("\xF0\x9F\x98\x80") << mode << true
                                             << (allMode ? QByteArray("\"\\uD83D\\uDE00\"")
                                                         : QByteArray("\"\xF0\x9F\x98\x80\""));
            // Not well-formed UTF-8 is copied as it stands, and nothing past the text is read.
            QTest::addRow("cut-off euro sign, %s", name) << QByteArray("x\xE2\x82") << mode << true
                                                         << QByteArray("\"x\xE2\x82\"");
            // C2 announces a two-byte sequence, but "-" cannot continue one. Both bytes must come
            // out, so the "-" is not swallowed with the lead byte.
            QTest::addRow("lead byte then ASCII, %s", name) << QByteArray("\xC2-") << mode << true
                                                            << QByteArray("\"\xC2-\"");
            QTest::addRow("encoded surrogate, %s", name) << QByteArray("\xED\xA0\x80") << mode << true
                                                         << QByteArray("\"\xED\xA0\x80\"");
            QTest::addRow("overlong NUL, %s", name) << QByteArray("\xC0\x80") << mode << true
                                                    << QByteArray("\"\xC0\x80\"");
        }
        QTest::newRow("unknown mode acts as invisibles") << QByteArray("\xC3\xA9\xC2\xAD") << 7 << true
                                                         << QByteArray("\"\xC3\xA9\\u00AD\"");
    }
    void escapes()
    {
        // Every row is checked twice, as a value and as a member name; the expected text includes
        // its quotes and so fits both places.
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(bool, escapeSlashes);
        QFETCH(QByteArray, written);
        const std::string alone = writtenAlone(text.toStdString(), static_cast<Mode>(mode), escapeSlashes);
        QCOMPARE(QByteArray::fromStdString(alone), written);

        JSO0 member; // names are escaped the same way
        member.EncodeUnicode = static_cast<Mode>(mode);
        member.EscapeSlashes = escapeSlashes;
        member.Value(text.toStdString(), 0);
        QCOMPARE(QByteArray::fromStdString(member.ToString()), "{" + written + ":0}");
    }

    void optionsComeFromTheRoot()
    {
        auto inner = std::make_shared<JSO0>();
        // Each option set here differs from what the root uses. As a child, inner has no say: the
        // slash is escaped, the é stays and 0.5 is not written as 0.500.
        inner->Compact = false;
        inner->EscapeSlashes = false;
        inner->EncodeUnicode = Mode::AllNonASCII;
        inner->DecimalFormat = "0.000";
        inner->Value("u", "a/\xC3\xA9");
        inner->Value("d", 0.5);
        JSO0 root;
        root.Child("in", inner);
        QCOMPARE(root.ToString(), std::string("{\"in\":{\"u\":\"a\\/\xC3\xA9\",\"d\":0.5}}"));
        // Now inner is the node asked to write, so its options count, although the text written is
        // that of another node.
        QCOMPARE(inner->Serialize(std::make_shared<JSO0>("[\"/\"]", false)), std::string("[\n  \"/\"\n]"));
    }

    void dictionaryValuesAreWrittenAsObjects()
    {
        JSO0 node;
        node.Append(std::make_shared<JSONDictionary>(JSONDictionary{{"k", 5}}));
        QCOMPARE(node.ToString(), std::string(R"([{"k":5}])"));
        // Seven characters are {"k":5} without the brackets of the array around it.
        QCOMPARE(writtenAlone(std::make_shared<JSONDictionary>(JSONDictionary{{"k", 5}})).size(), 7u);

        // An integer key becomes a quoted name, because JSON names are strings.
        auto inner = std::make_shared<JSONDictionary>(JSONDictionary{{std::int64_t{2}, "two"}});
        JSO0 outer;
        outer.Compact = false;
        // A dictionary nested in another goes one indentation step deeper, just as nodes do, and a
        // null reference is written as null. The entries keep the order given, "in" before "e".
        outer.Value("d", std::make_shared<JSONDictionary>(JSONDictionary{{"in", inner}, {"e", JSONDictionaryRef()}}));
        QCOMPARE(outer.ToString(), std::string("{\n  \"d\":{\n    \"in\":{\n      \"2\":\"two\"\n    },\n    \"e\":null\n  }\n}"));
    }

    void serializeUsesThisNodesOptions()
    {
        JSO0 options;
        options.Compact = false;
        options.IndentSpacing = 1;
        // The example node is itself set to the compact layout, so the line breaks and the
        // one-blank steps can come only from options.
        QCOMPARE(options.Serialize(exampleNode()), std::string("{\n \"a\":1,\n \"b\":[\n  1,\n  2\n ]\n}"));
        bool failed = false;
        try {
            options.Serialize(nullptr);
        } catch (const NilObjectException &) {
            // Just this exception type counts as the expected refusal of a null node; another
            // would leave the test slot.
            failed = true;
        }
        QVERIFY(failed);
    }

    void largeTextsAreWrittenWhole()
    {
        const std::string longText(5000, 'x');
        QCOMPARE(writtenAlone(longText), "\"" + longText + "\"");

        JSO0 big;
        std::string expected = "[";
        for (int i = 0; i < 150000; ++i) {
            const std::string item = "item " + std::to_string(i) + " \xC3\xA9/";
            // The item ends in é and a slash, so copied bytes and an escape alternate all through
            // the text.
            big.Append(item);
            // The expected item is built without the writer: the final slash is cut off and put
            // back escaped, and a comma precedes all but the first.
            expected += (i ? ",\"" : "\"") + item.substr(0, item.size() - 1) + "\\/\"";
        }
        expected += "]";
        // Guards the size of the test itself: the 150000 items come to about 2.7 million bytes.
        QVERIFY(expected.size() > 2000000);
        QCOMPARE(big.ToString(), expected);
    }

    void aNodeInsideItselfIsRefused()
    {
        auto node = std::make_shared<JSO0>();
        node->Append(1);
        // The shortest loop: the node is its own second element. Writing must end with error 12
        // instead of descending forever.
        node->Append(node);
        QString message;
        QCOMPARE(jsonErrorOf([&] { node->ToString(); }, &message), 12);
        QCOMPARE(message, QString("Recursive structure"));

        // A loop through two nodes, which a check of each node against its direct parent would
        // miss.
        auto a = std::make_shared<JSO0>(), b = std::make_shared<JSO0>();
        a->Child("b", b);
        b->Child("a", a);
        QCOMPARE(jsonErrorOf([&] { a->ToString(); }), 12);
        // Clearing one node of the pair is enough: a lets go of b, and b's reference to a goes
        // with it.
        a->Clear(); // the loops would keep the nodes alive
        node->Clear();

        auto shared = std::make_shared<JSO0>("[1]", false); // one node in two places is no loop
        JSO0 twice;
        twice.Append(shared);
        twice.Append(shared);
        QCOMPARE(twice.ToString(), std::string("[[1],[1]]"));
    }
};
ZQ_TEST(JsonSerializerTest)

#include "serializer_test.moc"
