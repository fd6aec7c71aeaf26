#pragma once
// The columns of an application row and the attribute that names each in the record files: the one
// table that the index file, the details file, the row's field names and the text limits go by.

#include <QStringList>
#include <iterator>
#include <string_view>

#include "records/recordfiles.h"
#include "records/tableaccess.h"

namespace ZQ {

// In the order of the index file, after `n`: the columns up to 21, then 26 and 27, then 22 to 25.
// Column 13 has no attribute: it is never written and stays empty.
inline constexpr ColumnAttribute applicationAttributes[] = {
    {"name", 0},
    {"id", 1},
    {"seller", 2},
    {"artist", 3},
    {"artist_url", 4},
    {"price", 5},
    {"images", 6},
    {"title", 7},
    {"application_url", 8},
    {"bundle_id", 9},
    {"category", 10},
    {"category_url", 11},
    {"release_date", 12},
    {"seller_url", 14},
    {"content_rating", 15},
    {"content_advisory_rating", 16},
    {"average_user_rating", 17},
    {"user_rating_count", 18},
    {"average_user_rating_current_version", 19},
    {"user_rating_count_current_version", 20},
    {"file_size_bytes", 21},
    {"version", 26},
    {"wrapper_type", 27},
    {"description", 22},
    {"release_notes", 23},
    {"minimum_os_version", 24},
    {"kind", 25},
};
static_assert(std::size(applicationAttributes) == applicationColumns - 1);

// The column of the attribute `name`; a name the table lacks does not compile.
consteval int applicationColumn(std::string_view name)
{
    for (const ColumnAttribute &attribute : applicationAttributes) {
        if (attribute.name == name)
            return attribute.column;
    }
    throw "not an attribute of an application row";
}

// The attribute names by column (ZQ::ar3); a column without one has an empty name.
QStringList applicationFieldNames();

} // namespace ZQ
