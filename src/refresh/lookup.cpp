/*
 * Asks the store about one identifier and turns its JSON answer into a row of table cells. The
 * request returns the raw answer, the reading sorts its body into a result, no result or
 * unreadable, the result check tests the members a row cannot do without, and the row builder
 * copies members by table. A caller runs them in this order, because only Kind::Result carries a
 * node to check and build from. The check and the row share valueText, so both see an identifier
 * as the same text.
 */
#include "refresh/lookup.h"

#include <charconv>
#include <cmath>

#include "buildsettings.h"
#include "records/recordfiles.h"
#include "records/textlimits.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// The member of a result that fills each column of an application row; column 11 is made from two.
struct ColumnMember {
    int column;
    const char *member;
};

// "trackName" fills both 0 and 7. Column 11 is missing because categoryAddress composes it, and 13
// because no member feeds it. Each column here must be below applicationColumns, the size the row
// is made with.
constexpr ColumnMember rowMembers[] = {
    {0, "trackName"},
    {1, "trackId"},
    {2, "sellerName"},
    {3, "artistName"},
    {4, "artistViewUrl"},
    {5, "formattedPrice"},
    {6, "artworkUrl512"},
    {7, "trackName"},
    {8, "trackViewUrl"},
    {9, "bundleId"},
    {10, "primaryGenreName"},
    {12, "releaseDate"},
    {14, "sellerUrl"},
    {15, "trackContentRating"},
    {16, "contentAdvisoryRating"},
    {17, "averageUserRating"},
    {18, "userRatingCount"},
    {19, "averageUserRatingForCurrentVersion"},
    {20, "userRatingCountForCurrentVersion"},
    {21, "fileSizeBytes"},
    {22, "description"},
    {23, "releaseNotes"},
    {24, "minimumOsVersion"},
    {25, "kind"},
    {26, "version"},
    {27, "wrapperType"},
};

constexpr int categoryColumn = 11;
constexpr int identifierColumn = 1;
constexpr int unnamedColumn = 13;

QString memberText(const JSO0 &result, const char *member) { return valueText(result.Lookup(member, "")); }

// The category page: always on the store's own web address, whatever the store address preference says.
QString categoryAddress(const JSO0 &result)
{
    // A kind of "software" and a genre of 6007 end the address in "/genre/software/id6007". A
    // member the result lacks leaves a gap, not an empty address.
    return QString::fromUtf8(buildsettings::storeUrl) + str1 + QStringLiteral("/genre/") + memberText(result, "kind") +
           QStringLiteral("/id") + memberText(result, "primaryGenreId");
}

QString shortestText(double number)
{
    // to_chars would spell these as "inf" or "nan"; the cell stays empty instead.
    if (!std::isfinite(number))
        return {};
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return QString::fromLatin1(digits, int(written.ptr - digits));
}

bool isIdentifierValue(const JSONValue &value)
{
    // The type counts as well as the digits: an identifier sent as a JSON string is refused even
    // when its text would pass.
    const bool wholeNumber = std::holds_alternative<std::int32_t>(value) || std::holds_alternative<std::int64_t>(value);
    return wholeNumber && isApplicationId(valueText(value));
}

bool isNameValue(const JSONValue &value) { return value.text() && !value.text()->empty(); }

QString currencyText(Currency amount)
{
    // Units are ten-thousandths: 125000 splits into 12 and 5000 and ends as "12.5".
    const std::int64_t whole = amount.units / 10000;
    const std::int64_t fraction = std::abs(amount.units % 10000);
    QString text = QString::number(whole);
    // A whole part of 0 has lost the sign: -5000 would read "0.5" without this.
    if (amount.units < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    if (fraction == 0)
        return text;
    // The padding keeps leading zeros: 10050 leaves a fraction of 50, which becomes "0050", then
    // "005", giving "1.005".
    QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return text + QLatin1Char('.') + decimals;
}

} // namespace

QString lookupAddress(const QString &id) { return str8 + str1 + QLatin1Char('/') + str9 + id; }

StoreAnswer m_lookup(const QString &id, const QString &logName)
{
    const StoreAnswer answer = storeGet(lookupAddress(id), lookupAnswerCap,
                                        {{"Content-Type", "text/javascript; charset=UTF-8"}, {"Connection", "keep-alive"}});
    // A request ended by Quit leaves no log row; one that merely got no answer is still logged.
    if (!answer.aborted())
        logStoreAnswer(logName, answer.status, logs_fetch_h10(), logs_fetch_h10_proxy());
    return answer;
}

LookupReading readLookupAnswer(const QByteArray &body)
{
    // The kind starts as Unreadable, so each early return below, and an exception from the parser,
    // reports that without setting it.
    LookupReading reading;
    try {
        auto answer = loadStoreAnswer<JSO0>(std::string_view(body.constData(), size_t(body.size())));
        if (!answer->IsObject())
            return reading;
        reading.answer = answer;
        const JSONValue value = answer->Lookup("results", nullptr);
        const JSONNode *results = value.node();
        if (!results || !*results)
            return reading;
        // Tested before the list check, so an empty node counts as no result whether or not it is
        // a list.
        if ((*results)->Count() == 0) {
            reading.kind = LookupReading::Kind::NoResult;
            return reading;
        }
        if (!(*results)->IsArray())
            return reading;
        const JSONValue first = (*results)->Value(std::int64_t{0});
        const JSONNode *result = first.node();
        if (!result || !*result || !(*result)->IsObject())
            return reading;
        reading.result = *result;
        reading.kind = LookupReading::Kind::Result;
    } catch (const std::exception &) {
        // Not JSON: unreadable.
    }
    return reading;
}

QString resultProblem(const JSO0 &result)
{
    const struct {
        const char *member;
        bool (*usable)(const JSONValue &);
    } needed[] = {{"trackId", isIdentifierValue}, {"trackName", isNameValue}};
    // Stops at the first unusable member, so a result with both wrong is told as a "trackId"
    // problem.
    for (const auto &field : needed) {
        if (!field.usable(result.Lookup(field.member, nullptr)))
            return error_answer_member_1() + QString::fromLatin1(field.member) + error_answer_member_2();
    }
    return {};
}

QString valueText(const JSONValue &value)
{
    struct Text {
        QString operator()(std::nullptr_t) const { return {}; }
        QString operator()(bool flag) const { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(std::int32_t number) const { return QString::number(number); }
        QString operator()(std::int64_t number) const { return QString::number(number); }
        QString operator()(float number) const { return shortestText(number); }
        QString operator()(double number) const { return shortestText(number); }
        QString operator()(Currency amount) const { return currencyText(amount); }
        QString operator()(const std::string &text) const
        {
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        QString operator()(const JSONNode &node) const
        {
            return node ? QString::fromStdString(node->ToString()) : QString();
        }
        QString operator()(const JSONDictionaryRef &) const { return {}; }
        QString operator()(const OtherObject &) const { return {}; }
        QString operator()(const OtherValue &) const { return {}; }
    };
    return std::visit(Text{}, static_cast<const JSONVariant &>(value));
}

TableRow applicationRowFrom(const JSO0 &result)
{
    TableRow row(applicationColumns);
    for (const ColumnMember &column : rowMembers)
        row[column.column] = memberText(result, column.member);
    row[categoryColumn] = categoryAddress(result);
    // Cutting comes last so that the composed category address is limited too.
    for (int column = 0; column < applicationColumns; ++column)
        row[column] = cutToLimit(row[column], applicationCellLimit(column));
    return row;
}

bool isRefreshedColumn(int column)
{
    // A new row's column 13 is empty, so copying it would wipe what the table holds there.
    return column >= 0 && column < applicationColumns && column != identifierColumn && column != unnamedColumn;
}

} // namespace ZQ
