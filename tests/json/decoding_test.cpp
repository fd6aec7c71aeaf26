// Decoding raw text: input encodings, literals, numbers and strings, in both grammars.

#include "support/harness.h"

#include "jsontestsupport.h"

#include <QStringEncoder>
#include <QTest>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace ZQ;

namespace {

// Holds characters of two, three and four UTF-8 bytes; the last needs a surrogate pair in UTF-16.
// The text opens with ASCII characters, so the wide encodings show NUL bytes at the start even
// without a mark.
const QString kSample = QString::fromUtf8(R"({"k":["é€😀",1]})");

// The mark is prepended by hand because QStringEncoder writes none by default; an empty mark gives
// the unmarked form.
QByteArray encoded(QStringConverter::Encoding encoding, const QByteArray &mark)
{
    QStringEncoder encoder(encoding);
    return mark + QByteArray(encoder(kSample));
}

// Gives the written form of a single value: it is appended to a fresh node, which is written as an
// array, and the outer brackets are cut off. For true, "[true]" has six characters and substr(1,
// 4) leaves "true".
QByteArray written(const JSONValue &value)
{
    JSO0 holder;
    holder.Append(value);
    const std::string text = holder.ToString();
    return QByteArray::fromStdString(text.substr(1, text.size() - 2));
}

} // namespace

// Rows that behave alike in both grammars are registered once for each; rows where strict and
// lenient differ are listed singly. Refusals are compared by error number and message, so a
// changed position also fails a test.
class JsonDecodingTest : public QObject {
    Q_OBJECT
private slots:
    void inputEncodings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("UTF-8") << kSample.toUtf8();
        QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + kSample.toUtf8();
        QTest::newRow("UTF-16 LE with its mark") << encoded(QStringConverter::Utf16LE, "\xFF\xFE");
        QTest::newRow("UTF-16 LE") << encoded(QStringConverter::Utf16LE, {});
        QTest::newRow("UTF-16 BE with its mark") << encoded(QStringConverter::Utf16BE, "\xFE\xFF");
        QTest::newRow("UTF-16 BE") << encoded(QStringConverter::Utf16BE, {});
        // The length is given because a QByteArray built from a plain literal stops at the first
        // NUL. This mark also begins with the two bytes of the UTF-16 LE mark, so the longer one
        // has to be recognised as such.
        QTest::newRow("UTF-32 LE with its mark")
            << encoded(QStringConverter::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4));
        QTest::newRow("UTF-32 LE") << encoded(QStringConverter::Utf32LE, {});
        // Without the length this mark would be empty, since its first byte is NUL.
        QTest::newRow("UTF-32 BE with its mark")
            << encoded(QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4));
        QTest::newRow("UTF-32 BE") << encoded(QStringConverter::Utf32BE, {});
    }
    void inputEncodings()
    {
        QFETCH(QByteArray, text);
        const jsontest::Outcome outcome = jsontest::load(text);
        QCOMPARE(outcome.message, QString());
        // Whatever the input encoding, the text is written back as UTF-8, with no mark and without
        // escaping the non-ASCII characters.
        QCOMPARE(outcome.text, kSample.toUtf8());
    }

    void shortTextsAndMarks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        // The expected error number, or -1 when the text loads.
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("one byte") << QByteArray("[") << QByteArray() << qint64(2)
                                  << "A parsing error occurred at at position 1";
        // With nothing after it, the UTF-8 mark is not removed, so its first byte stands where a
        // root should begin. The row with "[]" after the same mark loads.
        QTest::newRow("three bytes keep their mark") << QByteArray("\xEF\xBB\xBF") << QByteArray() << qint64(1)
                                                     << "Parse Error: Expecting '{' or '['";
        // Once the mark is removed nothing is left, and an empty text loads as an empty object
        // instead of failing.
        QTest::newRow("two-byte mark alone") << QByteArray("\xFF\xFE") << QByteArray("{}") << qint64(-1) << QString();
        QTest::newRow("four-byte mark alone") << QByteArray("\x00\x00\xFE\xFF", 4) << QByteArray("{}") << qint64(-1)
                                              << QString();
        QTest::newRow("UTF-8 mark before a root") << QByteArray("\xEF\xBB\xBF[]") << QByteArray("[]") << qint64(-1)
                                                  << QString();
        // "[" then U+0100 in UTF-16 LE: the fourth byte is no NUL, so the text is taken as it is.
        QTest::newRow("NUL pattern that fits no encoding") << QByteArray("[\x00\x00\x01]\x00", 6) << QByteArray()
                                                           << qint64(10) << "Illegal Value at position 1";
    }
    void shortTextsAndMarks()
    {
        // The helper takes no arguments and works from the current data row, so the column names
        // above are part of its contract.
        jsontest::compareLoadWithRow();
    }

    void singleByteTextIsTakenAsItStands()
    {
        // The byte E9 followed by a quote is not valid UTF-8, yet it must arrive unchanged,
        // neither converted nor replaced.
        const JSONValue value = jsontest::onlyElement("[\"caf\xE9\"]");
        QCOMPARE(*value.text(), std::string("caf\xE9"));
    }

    void malformedWideTextBecomesReplacementCharacters()
    {
        // An unpaired high surrogate in UTF-16 LE, then a UTF-32 BE value beyond U+10FFFF.
        const QByteArray utf16 = QByteArray("\xFF\xFE[\x00\"\x00\x00\xD8\"\x00]\x00", 12);
        // The twelve bytes are the mark and five two-byte units: bracket, quote, the surrogate
        // D800, quote, bracket. Only the surrogate is replaced, so the structure around it still
        // parses.
        QCOMPARE(*jsontest::onlyElement(utf16).text(), std::string("\xEF\xBF\xBD"));
        const QByteArray utf32 = QByteArray("\x00\x00\x00[\x00\x00\x00\"\x00\x11\x00\x00\x00\x00\x00\"\x00\x00\x00]", 20);
        QCOMPARE(*jsontest::onlyElement(utf32).text(), std::string("\xEF\xBF\xBD"));
        // A cut-off last unit becomes one replacement character too, after the root: refused.
        QCOMPARE(jsontest::load(QByteArray("[\x00]\x00]", 5)).errorNumber, 2);
    }

    void literals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QByteArray>("value"); // as written back; empty on a failure
        // Both grammars refuse a word that is too long, too short or followed by a colon; they
        // differ only in letter case, below.
        for (bool strict : {false, true}) {
            const char *mode = strict ? "strict" : "lenient";
            QTest::addRow("true before bracket, %s", mode) << QByteArray("[true]") << strict << QByteArray("true");
            QTest::addRow("false before brace, %s", mode) << QByteArray(R"({"a":false})") << strict << QByteArray("false");
            QTest::addRow("null before bracket, %s", mode) << QByteArray("[null]") << strict << QByteArray("null");
            QTest::addRow("truex, %s", mode) << QByteArray("[truex]") << strict << QByteArray();
            QTest::addRow("nul, %s", mode) << QByteArray("[nul]") << strict << QByteArray();
            QTest::addRow("true and colon, %s", mode) << QByteArray("[true:]") << strict << QByteArray();
        }
        // The lenient grammar ignores case, and the value is written back in lower case, so the
        // original spelling is not kept.
        QTest::newRow("upper case, lenient") << QByteArray("[TRUE]") << false << QByteArray("true");
        QTest::newRow("mixed case, lenient") << QByteArray("[Null]") << false << QByteArray("null");
        QTest::newRow("upper case, strict") << QByteArray("[FALSE]") << true << QByteArray();
    }
    void literals()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, strict);
        QFETCH(QByteArray, value);
        try {
            const JSO0 node(jsontest::bytes(text), strict);
            // The array rows hold their value at index 0, the object row under the name "a".
            QCOMPARE(written(node.IsArray() ? node.Value(0) : node.Value("a")), value);
        } catch (const JSONException &error) {
            // An exception is accepted only on rows with an empty expected value. If such a row
            // loads after all, the comparison above fails, because a written literal is not empty.
            QVERIFY2(value.isEmpty(), error.what());
            // The refused words all start right after the bracket, hence position 1 whatever
            // character made them invalid.
            QCOMPARE(error.ErrorNumber(), 10);
            QCOMPARE(QString::fromUtf8(error.what()), QString("Illegal Value at position 1"));
        }
    }

    void numbers_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QString>("kind"); // "integer", "double" or "refused"
        QTest::addColumn<double>("value");
        const qint64 most = std::numeric_limits<qint64>::max();
        const qint64 least = std::numeric_limits<qint64>::min();
        for (bool strict : {false, true}) {
            const char *mode = strict ? "strict" : "lenient";
            // The spelling decides the kind: digits with an optional sign give an integer, while a
            // point or an exponent gives a double, even for a whole number such as 1e3.
            QTest::addRow("5, %s", mode) << QByteArray("5") << strict << "integer" << 5.0;
            // Leading zeros are accepted even in strict mode, and the digits are read as decimal.
            QTest::addRow("007, %s", mode) << QByteArray("007") << strict << "integer" << 7.0;
            // As an integer, minus zero loses its sign.
            QTest::addRow("-0, %s", mode) << QByteArray("-0") << strict << "integer" << 0.0;
            QTest::addRow("-42, %s", mode) << QByteArray("-42") << strict << "integer" << -42.0;
            QTest::addRow("1.5, %s", mode) << QByteArray("1.5") << strict << "double" << 1.5;
            QTest::addRow("1e3, %s", mode) << QByteArray("1e3") << strict << "double" << 1000.0;
            QTest::addRow("1E+3, %s", mode) << QByteArray("1E+3") << strict << "double" << 1000.0;
            QTest::addRow("-2.5e-1, %s", mode) << QByteArray("-2.5e-1") << strict << "double" << -0.25;
            // An exponent needs at least one digit, in the lenient grammar too.
            QTest::addRow("1e, %s", mode) << QByteArray("1e") << strict << "refused" << 0.0;
            QTest::addRow("1e+, %s", mode) << QByteArray("1e+") << strict << "refused" << 0.0;
            QTest::addRow("1.2.3, %s", mode) << QByteArray("1.2.3") << strict << "refused" << 0.0;
            QTest::addRow("0x10, %s", mode) << QByteArray("0x10") << strict << "refused" << 0.0;
            QTest::addRow("minus alone, %s", mode) << QByteArray("-") << strict << "refused" << 0.0;
            // Doubles out of range are not refused: too large becomes an infinity of the same
            // sign, too small becomes zero.
            QTest::addRow("1e400, %s", mode) << QByteArray("1e400") << strict << "double"
                                             << std::numeric_limits<double>::infinity();
            QTest::addRow("-1e400, %s", mode) << QByteArray("-1e400") << strict << "double"
                                              << -std::numeric_limits<double>::infinity();
            QTest::addRow("1e-400, %s", mode) << QByteArray("1e-400") << strict << "double" << 0.0;
            // Integers beyond 64 bits saturate.
            QTest::addRow("largest integer, %s", mode)
                << QByteArray("9223372036854775807") << strict << "integer" << double(most);
            QTest::addRow("one past the largest, %s", mode)
                << QByteArray("9223372036854775808") << strict << "integer" << double(most);
            QTest::addRow("twenty digits, %s", mode)
                << QByteArray("99999999999999999999") << strict << "integer" << double(most);
            QTest::addRow("smallest integer, %s", mode)
                << QByteArray("-9223372036854775808") << strict << "integer" << double(least);
            QTest::addRow("below the smallest, %s", mode)
                << QByteArray("-99999999999999999999") << strict << "integer" << double(least);
        }
        // The lenient grammar adds a leading plus and a point without digits before or after it;
        // strict refuses each of these.
        QTest::newRow("+5, lenient") << QByteArray("+5") << false << "integer" << 5.0;
        QTest::newRow("+5, strict") << QByteArray("+5") << true << "refused" << 0.0;
        QTest::newRow("1., lenient") << QByteArray("1.") << false << "double" << 1.0;
        QTest::newRow("1., strict") << QByteArray("1.") << true << "refused" << 0.0;
        QTest::newRow("1.e5, lenient") << QByteArray("1.e5") << false << "double" << 100000.0;
        QTest::newRow("1.e5, strict") << QByteArray("1.e5") << true << "refused" << 0.0;
        QTest::newRow(".5, lenient") << QByteArray(".5") << false << "double" << 0.5;
        QTest::newRow(".5, strict") << QByteArray(".5") << true << "refused" << 0.0;
        // With no digit at all, the lenient grammar still yields a double of zero.
        QTest::newRow("minus and point, lenient") << QByteArray("-.") << false << "double" << 0.0;
    }
    void numbers()
    {
        QFETCH(QByteArray, token);
        QFETCH(bool, strict);
        QFETCH(QString, kind);
        QFETCH(double, value);
        // The token begins at position 1, which is why each refusal below reports that position.
        const QByteArray text = "[" + token + "]";
        if (kind == "refused") {
            const jsontest::Outcome outcome = jsontest::load(text, strict);
            QCOMPARE(outcome.errorNumber, 10);
            QCOMPARE(outcome.message, QString("Illegal Value at position 1"));
            return;
        }
        const JSONValue parsed = jsontest::onlyElement(text, strict);
        if (kind == "integer") {
            // Checked first because std::get throws when the variant holds the other type; a
            // failing QVERIFY returns before that.
            QVERIFY(std::holds_alternative<std::int64_t>(parsed));
            QCOMPARE(double(std::get<std::int64_t>(parsed)), value);
            // The largest 64-bit integer has no exact double and rounds to 2^63, as do several
            // hundred integers just below it. The comparison of doubles cannot tell them apart, so
            // saturation is checked again on the integer itself.
            if (value == double(std::numeric_limits<qint64>::max()))
                QCOMPARE(std::get<std::int64_t>(parsed), std::numeric_limits<qint64>::max());
        } else {
            QVERIFY(std::holds_alternative<double>(parsed));
            QCOMPARE(std::get<double>(parsed), value);
        }
    }

    void numbersIgnoreTheLocale()
    {
        // Copied into a string because a later setlocale call may overwrite the text behind the
        // returned pointer.
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
            QSKIP("the fr_FR.UTF-8 locale is not installed (scripts/setup generates it)");
        // Shows that the C library really prints a decimal comma under this locale; otherwise the
        // test could pass without proving anything.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        const std::string textUnderLocale = probe;
        // Parsing and writing both happen while the French locale is in force, so either one using
        // the C locale's separator would show. Lenient mode is needed for "1.".
        const JSO0 node("[1.5, 2.5e3, 1., -0.125, 7]", false);
        const std::string text = node.ToString();
        // Restored before the comparisons, since a failing one leaves the function.
        std::setlocale(LC_NUMERIC, previous.c_str());
        QCOMPARE(textUnderLocale, std::string("1,5")); // the locale really was in force
        // A double with a whole value keeps ".0", as in 2500.0, so it reads back as a double; the
        // integer 7 stays bare.
        QCOMPARE(text, std::string("[1.5,2500.0,1.0,-0.125,7]"));
    }

    void strings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QByteArray>("decoded");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        // Registers one row for each grammar, with -1 as the number to say that no error is
        // expected.
        auto decodes = [](const char *name, const QByteArray &text, const QByteArray &decoded) {
            for (bool strict : {false, true})
                QTest::addRow("%s, %s", name, strict ? "strict" : "lenient") << text << strict << decoded << qint64(-1)
                                                                            << QString();
        };
        // Registers a single row, since many refusals hold in just one grammar.
        auto refused = [](const char *name, const QByteArray &text, bool strict, qint64 number, const char *message) {
            QTest::newRow(name) << text << strict << QByteArray() << number << QString(message);
        };
        decodes("empty", R"([""])", "");
        decodes("plain", R"(["plain text"])", "plain text");
        decodes("quote, backslash, slash", "[\"\\\"\\\\\\/\"]", "\"\\/");
        decodes("short escapes", "[\"\\b\\f\\n\\r\\t\"]", "\b\f\n\r\t");
        decodes("two-byte escape", "[\"\\u00E9\"]", "\xC3\xA9");
        decodes("three-byte escape", "[\"x\\u20acy\"]", "x\xE2\x82\xACy");
        // D83D contributes 3D shifted left by ten bits and DE00 contributes 200; with 10000 added
        // that is U+1F600, four bytes in UTF-8.
        decodes("surrogate pair", "[\"\\uD83D\\uDE00\"]", "\xF0\x9F\x98\x80");
        // The decoded text must keep an embedded NUL, so its length of 3 is spelled out.
        decodes("NUL escape", "[\"a\\u0000b\"]", QByteArray("a\0b", 3));
        // FF and FE cannot occur in UTF-8, so this shows that string bytes are passed on without
        // validation.
        decodes("raw bytes of 0x80 and above", "[\"\xC3\xA9\xFF\xFE\"]", "\xC3\xA9\xFF\xFE");
        decodes("escape and quote after long plain runs",
                "[\"abcdefghijklmnopqrstuvwxyz\\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"]",
                "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        decodes("long run of bytes of 0x80 and above", "[\"\xC3\xA9\xE2\x82\xAC\xFF\xFE\xC3\xA9\xE2\x82\xAC\xFF\xFE\xC3\xA9\x80\"]",
                "\xC3\xA9\xE2\x82\xAC\xFF\xFE\xC3\xA9\xE2\x82\xAC\xFF\xFE\xC3\xA9\x80");
        // The lenient grammar drops the backslash of an unknown escape and keeps the character
        // after it.
        QTest::newRow("unknown escape, lenient") << QByteArray("[\"\\x\"]") << false << QByteArray("x") << qint64(-1)
                                                 << QString();
        // The position is one past the offending byte: the x has index 3, so 4 is reported. The
        // same holds for the tab after 26 letters, at index 28 and reported as 29.
        refused("unknown escape, strict", "[\"\\x\"]", true, 9, "Illegal Character at position 4");
        QTest::newRow("raw tab, lenient") << QByteArray("[\"a\tb\"]") << false << QByteArray("a\tb") << qint64(-1)
                                          << QString();
        refused("raw tab, strict", "[\"a\tb\"]", true, 9, "Illegal Character at position 4");
        refused("raw tab after a long plain run, strict", "[\"abcdefghijklmnopqrstuvwxyz\tb\"]", true, 9,
                "Illegal Character at position 29");
        refused("control byte after backslash, strict", "[\"\\\x01\"]", true, 9, "Illegal Character at position 4");
        // A surrogate escape without its pair becomes U+FFFD; the rest of the text stands.
        decodes("high surrogate alone", "[\"a\\uD800b\"]", "a\xEF\xBF\xBD" "b");
        decodes("high surrogate at the end", "[\"\\uD83D\"]", "\xEF\xBF\xBD");
        // The escape after the unpaired surrogate is not swallowed; it is decoded on its own.
        decodes("high surrogate, then a short escape", "[\"\\uD83D\\n\"]", "\xEF\xBF\xBD\n");
        decodes("low surrogate alone", "[\"\\uDE00x\"]", "\xEF\xBF\xBDx");
        decodes("two low surrogates", "[\"\\uDE00\\uDE00\"]", "\xEF\xBF\xBD\xEF\xBF\xBD");
        // The literal is split because A is a hexadecimal digit and would otherwise be read as
        // part of the \xBD escape.
        decodes("high surrogate then no low one", "[\"\\uD83D\\u0041\"]", "\xEF\xBF\xBD" "A");
        // Only the first surrogate is replaced; the second must still be free to pair with the one
        // after it.
        decodes("high surrogate, then a pair", "[\"\\uD800\\uD83D\\uDE00\"]", "\xEF\xBF\xBD\xF0\x9F\x98\x80");
        decodes("two high surrogates", "[\"\\uD800\\uDBFF\"]", "\xEF\xBF\xBD\xEF\xBF\xBD");
        refused("high surrogate, then an escape cut short", "[\"\\uD83D\\u12\"]", false, 0, "Improperly formed JSON string");
        // A wrong digit gives error 10 with a position, whereas a string that closes before four
        // digits are read gives error 0 without one, as in the next row.
        refused("no hexadecimal digit", "[\"\\u00G0\"]", false, 10, "Illegal value at position 3");
        refused("escape cut short", "[\"\\u12\"]", false, 0, "Improperly formed JSON string");
        // An unclosed string is reported as a missing separator or bracket, at a position equal to
        // the length of the text: 5 here, 9 in the object below.
        refused("unclosed in an array", "[\"abc", false, 6, "Missing , or ] at position 5");
        refused("unclosed in an object", "{\"a\":\"abc", false, 6, "Missing , or } at position 9");
        refused("backslash at the end", "[\"\\", false, 6, "Missing , or ] at position 3");
        // For a bare token running to the end, the position is one past the length: the text has
        // six characters and 7 is reported.
        refused("bare token to the end", R"({"a":1)", false, 6, "Missing , or } at position 7");
    }
    void strings()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, strict);
        QFETCH(QByteArray, decoded);
        QFETCH(qint64, number);
        QFETCH(QString, message);
        try {
            const JSO0 node(jsontest::bytes(text), strict);
            const JSONValue value = node.IsArray() ? node.Value(0) : node.Value("a");
            // Stops a row that should have been refused before its value is read as text.
            QCOMPARE(number, -1);
            // fromStdString copies by length, so the row with an embedded NUL is compared in full.
            QCOMPARE(QByteArray::fromStdString(*value.text()), decoded);
        } catch (const JSONException &error) {
            // A row that should decode carries -1 here, so an unexpected exception fails on this
            // line.
            QCOMPARE(error.ErrorNumber(), number);
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void namesAreDecodedLikeStrings()
    {
        const JSO0 node("{\"a\\u00E9\\n\":1, \"\":2}", false);
        // Escapes in a name are resolved to UTF-8 bytes and a line feed, and an empty name is a
        // valid member; the names are expected in the order of the text.
        QCOMPARE(node.Names(), (std::vector<std::string>{"a\xC3\xA9\n", ""}));
    }
};
ZQ_TEST(JsonDecodingTest)

#include "decoding_test.moc"
