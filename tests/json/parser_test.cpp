// Loading text into a node: the grammar, its errors, merging into a typed node, all-or-nothing
// loads, the load lock and deep nesting.

#include "support/harness.h"

#include "jsontestsupport.h"

#include <QFile>
#include <QTest>

using namespace ZQ;

namespace {

// Loads text into node; the error number it raised, or -1.
qint64 loadInto(JSO0 &node, const QByteArray &text)
{
    // Error 0 is a real number here, raised for a node that is already loading, so -1 and not 0
    // has to mean success. Exceptions other than JSONException pass through.
    try {
        node.Load(jsontest::bytes(text));
    } catch (const JSONException &error) {
        return error.ErrorNumber();
    }
    return -1;
}

// The yield hook of the lock test: loads the node under way once more, from inside its load.
struct Reentry {
    static inline JSO0 *node = nullptr;
    static inline qint64 number = -1;
    static inline QString message;
    static inline bool loadingSeen = false;
    static void loadAgain()
    {
        // Taking the pointer out first makes the second load happen once: later calls of the hook
        // during the same load find null and return.
        JSO0 *target = std::exchange(node, nullptr);
        if (!target)
            return;
        try {
            target->Load("[9]");
        } catch (const JSONException &error) {
            number = error.ErrorNumber();
            message = QString::fromUtf8(error.what());
        }
        // Read after the refusal but with the outer load still under way, so it shows that the
        // refused load did not release the outer one's lock.
        loadingSeen = target->IsLoading();
    }
};

// An array of item repeated to about size bytes.
QByteArray repeatedArray(const QByteArray &item, qsizetype size)
{
    QByteArray text = "[" + item;
    text.reserve(size + item.size() + 2);
    while (text.size() < size)
        text += "," + item;
    return text + "]";
}

// The reviews of the fixture page repeated until the page holds about size bytes.
QByteArray pageOfSize(qsizetype size)
{
    QFile file(ZQ_TEST_FIXTURES "/json/review_page_50.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray page = file.readAll();
    // The 9 is the length of "entry":[ so first is the start of the first review, and last is the
    // bracket that closes the list. Both searches are exact, so the fixture must keep this
    // spelling without blanks and have updated right after the list.
    const qsizetype first = page.indexOf("\"entry\":[") + 9;
    const qsizetype last = page.indexOf("],\"updated\":");
    const QByteArray records = page.mid(first, last - first);
    QByteArray text = page.left(first) + records;
    while (text.size() + records.size() < size)
        text += "," + records;
    return text + page.mid(last);
}

std::string nested(std::size_t depth, char open, char close, std::string_view inner = {})
{
    std::string text;
    // An object level takes 6 bytes, five for {"a": and one for the closing brace; an array level
    // takes 2. Depth 2 with braces and 1 inside gives {"a":{"a":1}}.
    text.reserve(depth * 6 + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        text += open == '{' ? R"({"a":)" : "[";
    text += inner;
    text.append(depth, close);
    return text;
}

} // namespace

// Successful loads are judged by writing the node back, failed ones by the error number and by the
// node still writing what it wrote before. The second check matters because a load adds to what a
// node holds, so a half-done one would leave stray values.
class JsonParserTest : public QObject {
    Q_OBJECT
private slots:
    // The hook is set on the class, not on one node, so it would otherwise still run in later
    // tests. Qt calls cleanup after each test function, also when a check has failed.
    void cleanup() { JSO0::setYieldHook(nullptr); }

    void grammar_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written"); // the loaded node written back; empty on a failure
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        auto accepted = [](const char *name, const char *text, const char *written) {
            QTest::newRow(name) << QByteArray(text) << QByteArray(written) << qint64(-1) << QString();
        };
        auto refused = [](const char *name, const char *text, qint64 number, const char *message) {
            QTest::newRow(name) << QByteArray(text) << QByteArray() << number << QString(message);
        };
        accepted("empty array", "[]", "[]");
        accepted("empty object", "{}", "{}");
        accepted("white space around", " \t\r\n[ 1 , 2 ]\n\t ", "[1,2]");
        // After a nested container a comma may stand before the closing bracket or be left out
        // between elements; after a plain value in an array neither is allowed, as [1,] and [1 2]
        // below show.
        accepted("comma after nested array", "[[1],]", "[[1]]");
        accepted("nested array without comma", "[[1] 2]", "[[1],2]");
        accepted("members without comma", R"({"a":1 "b":2})", R"({"a":1,"b":2})");
        accepted("comma before closing brace", R"({"a":1,})", R"({"a":1})");
        accepted("repeated name keeps the last", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})");
        accepted("repeated name among many keeps the last",
                 R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k0":18,"k17":19})",
                 R"({"k0":18,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":19})");
        // Names are compared after their escapes are read, so a\/b and a/b are one name. It is
        // written with the backslash because EscapeSlashes is on by default.
        accepted("repeated name spelt with an escape", R"({"a/b":1,"a\/b":2})", R"({"a\/b":2})");
        accepted("names alike in size and ends stay apart", R"({"axb":1,"ayb":2,"ab":3,"a":4})",
                 R"({"axb":1,"ayb":2,"ab":3,"a":4})");
        accepted("nested containers in order", R"({"x":[{"y":{}},[]],"z":null})", R"({"x":[{"y":{}},[]],"z":null})");
        accepted("literals", "[true,false,null]", "[true,false,null]");
        refused("not a container", "x", 1, "Parse Error: Expecting '{' or '['");
        refused("a bare string", R"("a")", 1, "Parse Error: Expecting '{' or '['");
        // The position is part of the message compared. Here it is the index of the closing
        // bracket counted from 0: 3 in [1,], and 4 in the next row because of the blank.
        refused("comma before bracket", "[1,]", 10, "Illegal Value at position 3");
        refused("comma and blank before bracket", "[1, ]", 10, "Illegal Value at position 4");
        refused("no comma between elements", "[1 2]", 2, "A parsing error occurred at position 4");
        refused("missing colon", R"({"a" 1})", 5, "Missing : at position 6");
        refused("text after the root", "[] x", 2, "A parsing error occurred at position 2");
        refused("text after the root after an element", "[1] x", 2, "A parsing error occurred at position 4");
        refused("unclosed root", "[[1]", 2, "A parsing error occurred at position 4");
        refused("open bracket alone", "[", 2, "A parsing error occurred at at position 1");
        refused("open brace alone", "{", 2, "A parsing error occurred at at position 1");
        refused("name without quotes", "{a:1}", 7, "Missing \" at position 2");
        refused("second root", "[][]", 2, "A parsing error occurred at position 2");
        refused("control byte where a value starts", "[\x01]", 10, "Illegal Value at position 1");
    }
    void grammar()
    {
        jsontest::compareLoadWithRow();
    }

    void blankTextChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray(" \t\r\n ");
    }
    void blankTextChangesNothing()
    {
        QFETCH(QByteArray, text);
        JSO0 untyped;
        QCOMPARE(loadInto(untyped, text), -1);
        QVERIFY(!untyped.IsArray() && !untyped.IsObject());
        JSO0 array("[1]", false);
        QCOMPARE(loadInto(array, text), -1);
        QCOMPARE(array.ToString(), std::string("[1]"));
    }

    void rootKind()
    {
        QVERIFY(JSO0("[]", false).IsArray());
        QVERIFY(JSO0(" {}", false).IsObject());
    }

    void loadingAddsToATypedNode()
    {
        JSO0 array("[1,2]", false);
        QCOMPARE(loadInto(array, "[3]"), -1);
        QCOMPARE(array.ToString(), std::string("[1,2,3]"));

        JSO0 object(R"({"a":1})", false);
        QCOMPARE(loadInto(object, R"({"b":2,"a":5})"), -1);
        QCOMPARE(object.ToString(), std::string(R"({"a":5,"b":2})"));

        QCOMPARE(loadInto(object, "[1]"), -1); // the other kind: nothing happens
        QCOMPARE(object.ToString(), std::string(R"({"a":5,"b":2})"));
        QCOMPARE(loadInto(array, "{}"), -1);
        QCOMPARE(array.ToString(), std::string("[1,2,3]"));
    }

    void failedLoadLeavesTheNodeAsItWas()
    {
        JSO0 array("[1]", false);
        QCOMPARE(loadInto(array, "[4,5,x]"), 10);
        QVERIFY(array.IsArray());
        QCOMPARE(array.ToString(), std::string("[1]"));

        auto kept = std::make_shared<JSO0>("[7]", false);
        JSO0 object;
        object.Child("k", kept);
        // The text ends inside the list under n, after k was already given a new value. The
        // pointer check below shows that the old child itself is kept, not an equal copy of it.
        QCOMPARE(loadInto(object, R"({"k":1,"n":{"deep":[)"), 2);
        QCOMPARE(object.ToString(), std::string(R"({"k":[7]})"));
        QVERIFY(object.Child("k") == kept);

        JSO0 untyped;
        QCOMPARE(loadInto(untyped, "[1,2"), 6);
        QVERIFY(!untyped.IsArray() && !untyped.IsObject());
        QCOMPARE(untyped.Count(), 0);
        QVERIFY(!untyped.IsLoading());
        QCOMPARE(loadInto(untyped, "[3]"), -1); // the lock was left
        QCOMPARE(untyped.ToString(), std::string("[3]"));
    }

    void secondLoadOfTheSameNodeIsRefused()
    {
        JSO0 node;
        Reentry::node = &node;
        // The hook runs from within the load, so the inner Load meets the node still locked. It is
        // refused with number 0, while the outer load goes on to the full [1,2] with no trace of
        // the 9.
        JSO0::setYieldHook(&Reentry::loadAgain);
        QCOMPARE(loadInto(node, "[1, 2]"), -1);
        QCOMPARE(Reentry::number, 0);
        QCOMPARE(Reentry::message, QString("This object is currently loading"));
        QVERIFY(Reentry::loadingSeen);
        QCOMPARE(node.ToString(), std::string("[1,2]"));
        QVERIFY(!node.IsLoading());
    }

    void deepNestingNeedsNoDeepRecursion_data()
    {
        QTest::addColumn<char>("open");
        QTest::addColumn<char>("close");
        QTest::addColumn<int>("depth");
        QTest::newRow("a million arrays") << '[' << ']' << 1000000;
        QTest::newRow("two hundred thousand objects") << '{' << '}' << 200000;
    }
    void deepNestingNeedsNoDeepRecursion()
    {
        QFETCH(char, open);
        QFETCH(char, close);
        QFETCH(int, depth);
        const std::string text = nested(static_cast<std::size_t>(depth), open, close, "1");
        auto node = std::make_shared<JSO0>(text, false);
        QCOMPARE(node->ToString(), text);
        // Freeing the node is part of the test: letting each level's destructor free the next
        // would use stack for a million levels, as reading or writing by recursion would.
        node.reset();

        // The x sits below all the brackets, so the load fails with the whole depth already open
        // and has to drop it without touching the [0]. This part uses arrays in both rows.
        JSO0 failing("[0]", false);
        QCOMPARE(loadInto(failing, QByteArray::fromStdString(nested(static_cast<std::size_t>(depth), '[', ']', "x"))), 10);
        QCOMPARE(failing.ToString(), std::string("[0]"));
    }

    // A store's answer may nest 1,024 levels; deeper ones are refused before they cost memory, while
    // a plain load takes any depth.
    void storeAnswersRefuseDeepNesting_data()
    {
        QTest::addColumn<char>("open");
        QTest::addColumn<char>("close");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("refused");
        QTest::newRow("arrays at the limit") << '[' << ']' << 1024 << false;
        QTest::newRow("arrays past the limit") << '[' << ']' << 1025 << true;
        QTest::newRow("objects at the limit") << '{' << '}' << 1024 << false;
        QTest::newRow("objects past the limit") << '{' << '}' << 1025 << true;
        QTest::newRow("eight megabytes of brackets") << '[' << ']' << 8 * 1024 * 1024 << true;
    }
    void storeAnswersRefuseDeepNesting()
    {
        QFETCH(char, open);
        QFETCH(char, close);
        QFETCH(int, depth);
        QFETCH(bool, refused);
        const std::string text = nested(static_cast<std::size_t>(depth), open, close, "1");

        // The node starts with one element of the same kind as the text, since a text of the other
        // kind would change nothing. A load that succeeds therefore brings Count to 2, and a
        // refused one leaves the node as it was.
        const std::string before = open == '[' ? "[0]" : R"({"k":0})";
        JSO0 answer(before, false);
        try {
            answer.LoadAnswer(text);
            QVERIFY(!refused);
            QCOMPARE(answer.Count(), qint64(2));
        } catch (const JSONException &error) {
            QVERIFY(refused);
            QCOMPARE(error.ErrorNumber(), qint64(2));
            QCOMPARE(answer.ToString(), before);
        }
        // The same text passes a plain load, so the refusal comes from LoadAnswer. The bound of
        // 2000 keeps this to the two rows of 1025 levels and spares the eight-million one.
        if (refused && depth < 2000)
            QCOMPARE(JSO0(text, false).ToString(), text);
        QVERIFY(!answer.IsLoading());
    }

    // Within the size cap of a store's answer, one whose values would take far more memory than a
    // real answer of that size is refused; a real-shaped one of that size loads.
    void storeAnswersStayAffordable_data()
    {
        constexpr qsizetype cap = 8 * 1024 * 1024;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("refused");
        // This row and the next three each come to one byte below the cap: [] takes 3 bytes with
        // its comma or the opening bracket, and 2796202 of them plus the last bracket make
        // 8388607. The refusal is thus not for the length of the text.
        QTest::newRow("empty arrays") << repeatedArray("[]", cap - 2) << true;
        QTest::newRow("empty objects") << repeatedArray("{}", cap - 2) << true;
        QTest::newRow("zeros") << repeatedArray("0", cap - 2) << true;
        QTest::newRow("empty texts") << repeatedArray(R"("")", cap - 2) << true;
        QTest::newRow("a page of reviews") << pageOfSize(cap - 4096) << false;
    }
    void storeAnswersStayAffordable()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, refused);
        JSO01 answer;
        try {
            answer.LoadAnswer(jsontest::bytes(text));
            QVERIFY(!refused);
            // The lower bound on the entries guards the fixture code too: if pageOfSize gave back
            // a short or empty text, the row would fail rather than pass unnoticed.
            QVERIFY(answer.Child("feed")->Child("entry")->Count() > 8000);
        } catch (const JSONException &error) {
            QVERIFY(refused);
            QCOMPARE(error.ErrorNumber(), qint64(2));
            QCOMPARE(answer.Count(), qint64(0));
        }
    }
};
ZQ_TEST(JsonParserTest)

#include "parser_test.moc"
