// The node's kinds, its operations on arrays and objects, and the values it accepts.

#include "support/harness.h"

#include "jsontestsupport.h"

#include <QColor>
#include <QDate>
#include <QTest>

using namespace ZQ;

namespace {

// True only when the action throws Failure or a type derived from it. An exception of another type
// is not caught here and goes on to the test, so false means the action ended without throwing.
template <class Failure, class Action> bool fails(Action action)
{
    try {
        action();
    } catch (const Failure &) {
        return true;
    }
    return false;
}

using jsontest::jsonErrorOf;

// std::get throws std::bad_variant_access when the value holds another alternative, so this checks
// the stored width too: a number stored from a plain int is an std::int32_t and would not pass.
std::int64_t integerOf(const JSONValue &value) { return std::get<std::int64_t>(value); }

} // namespace

// A node starts untyped and takes its kind, array or object, from a loaded text or from an
// operation such as Append; from then on, operations of the other kind raise error 13. The tests
// build their own nodes and share no state.
class JsonNodeTest : public QObject {
    Q_OBJECT
private slots:
    void newNodeIsUntypedAndEmpty()
    {
        const JSO0 node;
        QVERIFY(!node.IsArray());
        QVERIFY(!node.IsObject());
        QCOMPARE(node.Count(), 0);
        QVERIFY(node.Names().empty());
        QCOMPARE(node.ToString(), std::string("{}"));
        QCOMPARE(node.DecimalFormat, std::string("-0.0##############"));
        QVERIFY(node.Compact && node.EscapeSlashes && !node.Strict);
        QCOMPARE(node.IndentSpacing, 2);
        QVERIFY(node.EncodeUnicode == JSO0::EncodeType::InvisiblesOnly);
    }

    void hasNameMakesAnObjectNode()
    {
        JSO0 node;
        // HasName answers false here and, as a side effect, turns the untyped node into an object.
        // That is why the Append below is refused; on a fresh node it would have made an array.
        QVERIFY(!node.HasName("entry"));
        QVERIFY(node.IsObject());
        QCOMPARE(jsonErrorOf([&] { node.Append(1); }), 13);
    }

    void lookupLeavesTheKindAlone()
    {
        JSO0 node;
        // Lookup gives back its second argument for a missing name. Unlike HasName it leaves an
        // untyped node untyped, so the Append that follows can still make it an array.
        QCOMPARE(*node.Lookup("absent", "").text(), std::string());
        QVERIFY(!node.IsObject() && !node.IsArray());
        node.Append(1);
        QVERIFY(node.IsArray());

        JSO0 object;
        object.Value("n", JSONValue(std::int64_t{5}));
        QCOMPARE(integerOf(object.Lookup("n", "")), 5);
    }

    void assigningPastTheEndAppends()
    {
        JSO0 node;
        node.Append(1);
        node.Append(2);
        // With two elements, index 5 lies past the end, so the value lands at index 2 and no gap
        // is filled. Reading is stricter: index 5 fails there.
        node.Value(5, JSONValue("v"));
        QCOMPARE(node.Count(), 3);
        QCOMPARE(*node.Value(2).text(), std::string("v"));
        QVERIFY(fails<OutOfBoundsException>([&] { node.Value(5); }));
        node.Value(0, JSONValue("first"));
        QCOMPARE(node.ToString(), std::string(R"(["first",2,"v"])"));
    }

    void negativeIndexFailsAfterTheKindIsSet()
    {
        JSO0 node;
        // The kind is set before the index is checked, so the refused call still turns the untyped
        // node into an empty array. A negative index is not taken as an append, unlike one past
        // the end.
        QVERIFY(fails<OutOfBoundsException>([&] { node.Value(-1, JSONValue(1)); }));
        QVERIFY(node.IsArray());
        QCOMPARE(node.Count(), 0);
    }

    void namesCompareByTheirBytes()
    {
        JSO0 node;
        node.Value("a", JSONValue(1));
        node.Value("A", JSONValue(2));
        node.Value("\xC3\xA9", JSONValue(3));   // precomposed e acute
        node.Value("e\xCC\x81", JSONValue(4));  // e and a combining acute accent
        node.Value("", JSONValue(5));           // the empty name is a name too
        // Case and Unicode form both count: the two spellings of the accented letter look alike
        // but differ as bytes (C3 A9 against 65 CC 81), and no normalisation joins them. Names
        // gives them in the order they were stored, not sorted.
        QCOMPARE(node.Count(), 5);
        QCOMPARE(node.Names(), (std::vector<std::string>{"a", "A", "\xC3\xA9", "e\xCC\x81", ""}));
        QCOMPARE(std::get<std::int32_t>(node.Value("e\xCC\x81")), 4);
        QCOMPARE(node.Name(1), std::string("A"));
    }

    void storingUnderAPresentNameReplaces()
    {
        JSO0 node;
        node.Value("x", JSONValue(1));
        node.Value("y", JSONValue(2));
        node.Value("x", JSONValue("new"));
        QCOMPARE(node.Count(), 2);
        QCOMPARE(node.ToString(), std::string(R"({"x":"new","y":2})"));
    }

    void manyNamesKeepTheirOrder()
    {
        JSO0 node;
        // Names are stored in falling order, k99 at index 0 down to k0 at index 99, so neither a
        // sorted nor a rising order would pass the checks by index.
        for (int i = 0; i < 100; ++i)
            node.Value("k" + std::to_string(99 - i), JSONValue(i));
        node.Value("k50", JSONValue("again"));
        node.Remove("k0");
        QCOMPARE(node.Count(), 99);
        QCOMPARE(node.Name(0), std::string("k99"));
        QCOMPARE(node.Name(98), std::string("k1"));
        QCOMPARE(*node.Value("k50").text(), std::string("again"));
        QVERIFY(!node.HasName("k0"));
        QVERIFY(node.HasName("k1"));
    }

    void clearKeepsTheKind()
    {
        JSO0 array("[1,2,3]", false);
        // Clear drops the elements but not the kind, so a cleared array still refuses a value by
        // name with error 13, where an untyped node would have become an object.
        array.Clear();
        QVERIFY(array.IsArray());
        QCOMPARE(array.Count(), 0);
        array.Append(4);
        QCOMPARE(jsonErrorOf([&] { array.Value("x", JSONValue(1)); }), 13);

        JSO0 object(R"({"a":1})", false);
        object.Clear();
        QVERIFY(object.IsObject());
        QCOMPARE(object.ToString(), std::string("{}"));
    }

    void childGivesNodesNilOrAFailure()
    {
        JSO0 node(R"({"x":null,"five":5,"n":{"k":1},"list":[[1]]})", false);
        // Three outcomes stay apart: a stored null gives a null pointer, a value that is no node
        // raises IllegalCastException, and a missing name raises KeyNotFoundException. A caller
        // must therefore test the pointer even when the name is present.
        QVERIFY(node.Child("x") == nullptr);
        QVERIFY(fails<IllegalCastException>([&] { node.Child("five"); }));
        QCOMPARE(node.Child("n")->Count(), 1);
        QCOMPARE(node.Child("list")->Child(0)->ToString(), std::string("[1]"));
        QVERIFY(fails<KeyNotFoundException>([&] { node.Child("absent"); }));
        const JSO0 untyped;
        QVERIFY(fails<KeyNotFoundException>([&] { untyped.Child("results"); }));
    }

    void childAssignmentSharesTheNode()
    {
        auto shared = std::make_shared<JSO0>();
        JSO0 parent;
        parent.Child("a", shared);
        parent.Child("b", shared);
        // The append comes after both assignments, so its showing up under both names proves the
        // parent keeps the node itself and not a copy.
        shared->Append(7);
        QCOMPARE(parent.ToString(), std::string(R"({"a":[7],"b":[7]})"));
        JSO0 list;
        list.Child(0, std::make_shared<JSO01>());
        list.Child(1, nullptr);
        QCOMPARE(list.ToString(), std::string("[{},null]"));
    }

    void wrongKindFails_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("operation");
        // Each row's text fixes the kind and its operation belongs to the other kind. The object
        // for the remove by index has one member, so index 0 would be within Count and the failure
        // can only come from the kind.
        QTest::newRow("append to object") << QByteArray("{}") << "append";
        QTest::newRow("insert into object") << QByteArray("{}") << "insert";
        QTest::newRow("value by index of object") << QByteArray("{}") << "value index";
        QTest::newRow("remove index of object") << QByteArray(R"({"a":1})") << "remove index";
        QTest::newRow("value by name of array") << QByteArray("[]") << "value name";
        QTest::newRow("lookup in array") << QByteArray("[]") << "lookup";
        QTest::newRow("has name on array") << QByteArray("[]") << "has name";
        QTest::newRow("names of array") << QByteArray("[1]") << "names";
        QTest::newRow("remove name of array") << QByteArray("[1]") << "remove name";
    }
    void wrongKindFails()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, operation);
        JSO0 node(jsontest::bytes(text), false);
        const std::string before = node.ToString();
        // Error 13 carries an empty message. Starting from a different text shows that the empty
        // one came from the exception and was not just left over.
        QString message = "unset";
        const qint64 number = jsonErrorOf(
            [&] {
                if (operation == "append") node.Append(1);
                else if (operation == "insert") node.Insert(0, 1);
                else if (operation == "value index") node.Value(0);
                else if (operation == "remove index") node.Remove(0);
                else if (operation == "value name") node.Value("a");
                else if (operation == "lookup") node.Lookup("a", "");
                else if (operation == "has name") node.HasName("a");
                else if (operation == "names") node.Names();
                else if (operation == "remove name") node.Remove("a");
            },
            &message);
        QCOMPARE(number, 13);
        QCOMPARE(message, QString());
        QCOMPARE(node.ToString(), before);
    }

    void valuesANodeCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("date") << "date" << qint64(10) << "Illegal Value";
        QTest::newRow("colour") << "colour" << qint64(10) << "Illegal Value";
        QTest::newRow("other object") << "object" << qint64(11) << "Unrecognized Object";
    }
    void valuesANodeCannotHoldAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, number);
        QFETCH(QString, message);
        const JSONValue value = kind == "date"     ? JSONValue(OtherValue{QDate(2024, 5, 1)})
                                : kind == "colour" ? JSONValue(OtherValue{QColor(Qt::red)})
                                                   : JSONValue(OtherObject{std::make_shared<QObject>()});
        JSO0 untyped;
        QString raised;
        QCOMPARE(jsonErrorOf([&] { untyped.Append(value); }, &raised), number);
        QCOMPARE(raised, message);
        // The value is checked before the kind is set, so a refused value leaves the node untyped.
        // A bad index works the other way round: there the kind is already set when the call
        // fails.
        QVERIFY(!untyped.IsArray() && !untyped.IsObject());
        QCOMPARE(jsonErrorOf([&] { untyped.Value("k", value); }), number);
        QVERIFY(!untyped.IsObject());

        JSO0 array("[1]", false);
        QCOMPARE(jsonErrorOf([&] { array.Value(0, value); }), number);
        QCOMPARE(jsonErrorOf([&] { array.Insert(0, value); }), number);
        QCOMPARE(array.ToString(), std::string("[1]"));
    }

    void everyValueKindIsAccepted()
    {
        auto dictionary = std::make_shared<JSONDictionary>(JSONDictionary{{"k", 5}});
        JSO0 node;
        node.Append(nullptr);
        node.Append(true);
        node.Append(std::int32_t{-3});
        node.Append(std::int64_t{1} << 40);
        node.Append(0.25f);
        node.Append(2.5);
        // Currency counts ten-thousandths, so 12345 is written as 1.2345.
        node.Append(Currency{12345});
        node.Append("text");
        node.Append(std::make_shared<JSO0>());
        node.Append(dictionary);
        QCOMPARE(node.ToString(), std::string(R"([null,true,-3,1099511627776,0.25,2.5,1.2345,"text",{},{"k":5}])"));
    }

    void insertPlacesTheValueAndChecksTheIndex()
    {
        JSO0 node("[1,3]", false);
        node.Insert(1, 2);
        node.Insert(3, 4); // at Count: after the last element
        node.Insert(0, 0);
        QCOMPARE(node.ToString(), std::string("[0,1,2,3,4]"));
        // Count is 5, so index 5 would still be accepted and 6 is the first that is not. Insert
        // does not append past the end, unlike Value with an index.
        QVERIFY(fails<OutOfBoundsException>([&] { node.Insert(6, 9); }));
        QVERIFY(fails<OutOfBoundsException>([&] { node.Insert(-1, 9); }));
        QCOMPARE(node.Count(), 5);

        JSO0 untyped;
        QVERIFY(fails<OutOfBoundsException>([&] { untyped.Insert(1, 9); }));
        QVERIFY(untyped.IsArray());
    }

    void removeAndIndexBounds()
    {
        JSO0 node("[1,2,3]", false);
        node.Remove(1);
        QCOMPARE(node.ToString(), std::string("[1,3]"));
        QVERIFY(fails<OutOfBoundsException>([&] { node.Remove(2); }));
        QVERIFY(fails<OutOfBoundsException>([&] { node.Value(-1); }));
        QVERIFY(fails<OutOfBoundsException>([&] { node[2]; }));
        QCOMPARE(integerOf(node[1]), 3);

        JSO0 object(R"({"a":1,"b":2})", false);
        object.Remove("a");
        QCOMPARE(object.ToString(), std::string(R"({"b":2})"));
        QVERIFY(fails<KeyNotFoundException>([&] { object.Remove("a"); }));
        QVERIFY(fails<KeyNotFoundException>([&] { object.Value("a"); }));
        QVERIFY(fails<OutOfBoundsException>([&] { object.Name(1); }));
        // Reading an untyped node by index is a bounds failure, not the wrong-kind error 13 that
        // an object gives.
        QVERIFY(fails<OutOfBoundsException>([&] { JSO0().Value(0); }));
        QVERIFY(fails<OutOfBoundsException>([&] { JSO0().Name(0); }));
    }

    void countCountsElementsOrNames()
    {
        QCOMPARE(JSO0(R"({"a":1,"b":2,"c":3})", false).Count(), 3);
        QCOMPARE(JSO0("[1,2,3]", false).Count(), 3);
    }

    void convertingADictionary()
    {
        // With no entries there is nothing to make the node an object, so it stays untyped
        // although it is written as {}.
        const JSONNode empty = JSO0::Operator_Convert(JSONDictionary());
        QVERIFY(!empty->IsObject() && !empty->IsArray());
        QCOMPARE(empty->ToString(), std::string("{}"));

        auto nested = std::make_shared<JSONDictionary>(JSONDictionary{{"in", true}});
        const JSONNode node = JSO0::Operator_Convert(JSONDictionary{{std::int64_t{1}, "one"}, {"d", nested}});
        QVERIFY(node->IsObject());
        QCOMPARE(node->Names(), (std::vector<std::string>{"1", "d"}));
        QVERIFY(std::holds_alternative<JSONDictionaryRef>(node->Value("d"))); // one level deep
        QCOMPARE(node->ToString(), std::string(R"({"1":"one","d":{"in":true}})"));
    }

    void convertingStopsAtAValueItCannotHold()
    {
        const JSONDictionary dictionary{{"a", 1}, {"bad", OtherValue{QDate()}}, {"c", 3}};
        QCOMPARE(jsonErrorOf([&] { JSO0::Operator_Convert(dictionary); }), 10);

        // Storing the dictionary succeeds, since its entries are not checked then; the value a
        // node cannot hold is met when ToString walks it. A write can therefore raise error 10
        // too.
        JSO0 holder;
        holder.Value("d", std::make_shared<JSONDictionary>(dictionary)); // contents are looked at when written
        QCOMPARE(jsonErrorOf([&] { holder.ToString(); }), 10);
    }

    void nodesMadeWhileLoadingArePlainNodes()
    {
        const JSO01 page(R"({"feed":{"entry":[]}})", false);
        const JSONNode feed = page.Child("feed");
        QVERIFY(!dynamic_cast<const JSO01 *>(feed.get()));
        QVERIFY(feed->Child("entry")->IsArray());
    }
};
ZQ_TEST(JsonNodeTest)

#include "node_test.moc"
