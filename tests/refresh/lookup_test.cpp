/*
 * Checks how a store lookup is addressed and how its answer becomes a table row. lookupAddress
 * builds on settings held in ZQ strings, which the tests set directly. readLookupAnswer sorts a
 * body into Result, NoResult or Unreadable; for a Result, the first entry goes on to
 * applicationRowFrom, which fills the columns. No request is sent: the bodies come from fixture
 * files or stand in the data rows.
 */
#include "support/harness.h"

#include <QFile>
#include <QTest>

#include "buildsettings.h"
#include "refresh/lookup.h"
#include "refresh/storefixture.h"
#include "shell/proxycheck.h"
#include "shell/shellfixture.h"
#include "shell/state.h"
#include "support/fakestore.h"

using ZQ::LookupReading;
using Kind = ZQ::LookupReading::Kind;

namespace {

// A file that cannot be opened gives an empty body, which reads as Unreadable, so the rows that
// expect Result or NoResult then fail.
QByteArray storeFixture(const QString &name)
{
    QFile file(testsupport::FakeStore::fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The address built into the program, not ZQ::str8, which the tests point elsewhere. The category
// page in column 11 begins with it.
QString storeWeb() { return QString::fromUtf8(buildsettings::storeUrl); }

// The row of a one-result answer whose result is `members` (a JSON object's inside).
ZQ::TableRow rowOf(const QByteArray &members)
{
    const LookupReading reading = ZQ::readLookupAnswer("{\"resultCount\":1,\"results\":[{" + members + "}]}");
    // An answer that is no Result gives a row without cells; the size check in
    // missingMembersGiveEmptyCells then fails, so a slip in a row's JSON shows.
    if (reading.kind != Kind::Result)
        return {};
    return ZQ::applicationRowFrom(*reading.result);
}

} // namespace

// Lets a data column carry the enumeration, so that QFETCH can read it back.
Q_DECLARE_METATYPE(LookupReading::Kind)

class LookupTest : public QObject {
    Q_OBJECT
private slots:
    void init() { shell_ = std::make_unique<ShellFixture>(); }
    void cleanup() { shell_.reset(); }

    void theAddressJoinsTheStoreTheCountryTheLookupPathAndTheIdentifier()
    {
        // str8 brings its own slash, so only the one after the country is added. The identifier
        // follows str9 directly, which is why that text has to end in the equals sign.
        ZQ::str8 = "http://127.0.0.1:9/";
        ZQ::str1 = "fr";
        QCOMPARE(ZQ::lookupAddress("612345678"), QString("http://127.0.0.1:9/fr/lookup?id=612345678"));
        ZQ::str9 = "search?term=";
        QCOMPARE(ZQ::lookupAddress("42"), QString("http://127.0.0.1:9/fr/search?term=42"));
    }

    void theProxyPortIsTheNumberTheTextBeginsWith_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "proxy" << 0;
        QTest::newRow("port") << "3128" << 3128;
        QTest::newRow("blanks around") << " 8080 " << 8080;
        QTest::newRow("fraction dropped") << "3128.9" << 3128;
        QTest::newRow("trailing text") << "80px" << 80;
        // A number outside the port range gives 0, just as text without a number does, and not the
        // nearest port. 1e300 fits no integer type, so the range has to be checked before the
        // conversion.
        QTest::newRow("above the range") << "70000" << 0;
        QTest::newRow("far above the range") << "1e300" << 0;
        QTest::newRow("negative") << "-1" << 0;
    }
    void theProxyPortIsTheNumberTheTextBeginsWith()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        ZQ::str5 = text;
        QCOMPARE(ZQ::proxyPortFromText(ZQ::str5), port);
    }

    void answersAreSorted_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("one result") << storeFixture("lookup_42.json") << Kind::Result;
        QTest::newRow("three results") << QByteArray(R"({"results":[{"trackId":1},{"trackId":2},{"trackId":3}]})")
                                       << Kind::Result;
        QTest::newRow("unknown identifier") << storeFixture("lookup_none.json") << Kind::NoResult;
        // An empty object counts as an empty list, whereas an object with members, further down,
        // is Unreadable.
        QTest::newRow("results an empty object") << QByteArray(R"({"results":{}})") << Kind::NoResult;
        QTest::newRow("empty body") << QByteArray() << Kind::Unreadable;
        QTest::newRow("blanks") << QByteArray(" \r\n ") << Kind::Unreadable;
        QTest::newRow("HTML") << storeFixture("error_503.html") << Kind::Unreadable;
        QTest::newRow("cut off") << storeFixture("lookup_42.json").left(200) << Kind::Unreadable;
        QTest::newRow("top level a list") << QByteArray(R"([{"results":[{"trackId":1}]}])") << Kind::Unreadable;
        QTest::newRow("no results") << QByteArray(R"({"resultCount":1})") << Kind::Unreadable;
        QTest::newRow("results null") << QByteArray(R"({"results":null})") << Kind::Unreadable;
        QTest::newRow("results a number") << QByteArray(R"({"results":5})") << Kind::Unreadable;
        QTest::newRow("results a text") << QByteArray(R"({"results":"none"})") << Kind::Unreadable;
        QTest::newRow("results an object") << QByteArray(R"({"results":{"trackId":1}})") << Kind::Unreadable;
        QTest::newRow("first result null") << QByteArray(R"({"results":[null]})") << Kind::Unreadable;
        // The first entry alone decides: a usable object behind it does not rescue the answer.
        QTest::newRow("first result a number") << QByteArray(R"({"results":[7,{"trackId":1}]})") << Kind::Unreadable;
        QTest::newRow("first result a list") << QByteArray(R"({"results":[[{"trackId":1}]]})") << Kind::Unreadable;
        QTest::newRow("Results") << QByteArray(R"({"Results":[{"trackId":1}]})") << Kind::Unreadable;
    }
    void answersAreSorted()
    {
        QFETCH(QByteArray, body);
        QFETCH(Kind, kind);
        const LookupReading reading = ZQ::readLookupAnswer(body);
        QCOMPARE(reading.kind, kind);
        // The entry is present for a Result and absent otherwise. The other tests dereference it
        // on the strength of kind alone.
        QCOMPARE(bool(reading.result), kind == Kind::Result);
    }

    void theRowTakesEveryColumnFromTheFirstResult()
    {
        ZQ::str1 = "us";
        ZQ::str8 = "http://127.0.0.1:9/"; // the category page does not follow the store address
        const LookupReading reading = ZQ::readLookupAnswer(storeFixture("lookup_42.json"));
        QCOMPARE(reading.kind, Kind::Result);
        QCOMPARE(ZQ::applicationRowFrom(*reading.result), testsupport::rowOf42("http://store.example/", "us"));
    }

    void theFirstOfSeveralResultsIsTaken()
    {
        const LookupReading reading =
            ZQ::readLookupAnswer(R"({"results":[{"trackName":"First"},{"trackName":"Second"}]})");
        QCOMPARE(ZQ::applicationRowFrom(*reading.result).at(0), QString("First"));
    }

    void missingMembersGiveEmptyCells_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("no release notes") << QByteArray(R"("trackId":1)") << 23 << "";
        QTest::newRow("no kind") << QByteArray(R"("primaryGenreId":6007)") << 25 << "";
        // Column 11 is joined from the store address, the country, "/genre/", the kind, "/id" and
        // the genre number. A missing part leaves its slashes standing, hence us/genre//id6007
        // without a kind and a bare "id" at the end without a genre.
        QTest::newRow("no kind: two slashes") << QByteArray(R"("primaryGenreId":6007)") << 11
                                              << storeWeb() + "us/genre//id6007";
        QTest::newRow("no genre") << QByteArray(R"("kind":"software")") << 11 << storeWeb() + "us/genre/software/id";
        // Member names are matched with their case, so TrackName does not fill the column of
        // trackName.
        QTest::newRow("name in other case") << QByteArray(R"("TrackName":"Other")") << 0 << "";
        QTest::newRow("title in other case") << QByteArray(R"("trackname":"Other")") << 7 << "";
        QTest::newRow("no identifier") << QByteArray(R"("trackName":"A")") << 1 << "";
        // Column 13 belongs to no member, so neither an empty name nor the column's own number may
        // reach it.
        QTest::newRow("column 13 stays empty") << QByteArray(R"("":"x","13":"y")") << 13 << "";
    }
    void missingMembersGiveEmptyCells()
    {
        QFETCH(QByteArray, members);
        QFETCH(int, column);
        QFETCH(QString, text);
        ZQ::str1 = "us";
        const ZQ::TableRow row = rowOf(members);
        // The row keeps its full width however few members came, so reading a column by its number
        // stays in range.
        QCOMPARE(row.size(), ZQ::applicationColumns);
        QCOMPARE(row.at(column), text);
    }

    void valuesOfEveryKindBecomeText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text kept as sent") << QByteArray(R"("  two\nlines \u00e9 ")") << QString::fromUtf8("  two\nlines é ");
        // A JSON text is passed on as it is, so its leading zeros stay; turned into a number it
        // would lose them.
        QTest::newRow("digits in a text") << QByteArray(R"("0052428800")") << "0052428800";
        QTest::newRow("whole number") << QByteArray("5") << "5";
        QTest::newRow("negative") << QByteArray("-12") << "-12";
        QTest::newRow("large count, no separator") << QByteArray("1234567") << "1234567";
        // A double holds whole numbers exactly only up to 9007199254740992, so a detour through
        // one would turn this into 1000000000000000000.
        QTest::newRow("largest identifier") << QByteArray("999999999999999999") << "999999999999999999";
        QTest::newRow("fraction") << QByteArray("4.5") << "4.5";
        QTest::newRow("price") << QByteArray("1.99") << "1.99";
        QTest::newRow("exponent") << QByteArray("2e3") << "2000";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("object") << QByteArray(R"({"a":1})") << R"({"a":1})";
        QTest::newRow("list") << QByteArray(R"([1,"b"])") << R"([1,"b"])";
    }
    void valuesOfEveryKindBecomeText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        // The value is pasted in as raw JSON, so a data row brings its own quotes or brackets. The
        // member description lands in column 22.
        const ZQ::TableRow row = rowOf("\"description\":" + value);
        QCOMPARE(row.value(22), text);
    }

private:
    std::unique_ptr<ShellFixture> shell_;
};

ZQ_TEST(LookupTest)
#include "lookup_test.moc"
