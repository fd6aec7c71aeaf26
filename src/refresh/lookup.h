#pragma once
// The store's lookup service, as both an add and a refresh use it: the request for one identifier in
// the main store country, the reading of its JSON answer, and the application row made from the
// answer's first result.

#include <QString>

#include "json/jso0.h"
#include "records/tableaccess.h"
#include "refresh/storerequest.h"

namespace ZQ {

// ZQ::str8, ZQ::str1, "/", ZQ::str9 and the identifier, joined as they stand.
QString lookupAddress(const QString &id);

// Sends the lookup request for `id` (an identifier of 1 to 18 digits) and logs its answer under
// `logName`.
StoreAnswer m_lookup(const QString &id, const QString &logName);

// What an answer holds.
struct LookupReading {
    enum class Kind {
        Result,     // "results" is a list whose first element is an object
        NoResult,   // "results" is empty: the store does not have the identifier
        Unreadable, // no JSON object, no "results", or "results" not a list of objects
    };
    Kind kind = Kind::Unreadable;
    JSONNode answer; // the parsed answer, when it is a JSON object
    JSONNode result; // its first result, for Kind::Result
};
LookupReading readLookupAnswer(const QByteArray &body);

// Why a result cannot become an application row, as told to the user; empty when it can. The row needs
// "trackId", a whole number of 1 to 18 digits, and "trackName", a text that is not empty.
QString resultProblem(const JSO0 &result);

// A JSON value as the text of a cell: a text as it was sent, a whole number in decimal digits, any
// other number in its shortest form with "."; true and false as such, null as nothing, a list or an
// object as its JSON text.
QString valueText(const JSONValue &value);

// The application row of a result: every column from its member (column 1 from "trackId"), column 13
// empty; a member the result lacks gives an empty cell. Every cell is cut to its column's limit.
TableRow applicationRowFrom(const JSO0 &result);

// The columns that a refresh rewrites: all but the identifier (1) and the unnamed column (13).
bool isRefreshedColumn(int column);

} // namespace ZQ
