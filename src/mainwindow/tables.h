#pragma once
// The tables the main window's opening builds once per run: the field names of an application row
// (ZQ::ar3) and of a review row (ZQ::ar4), the star colours (ZQ::ar6), and the 155 stores: their
// codes (ZQ::ar1) and their names in the interface language (ZQ::ar2).

namespace ZQ {

inline constexpr int storeCount = 155;

// ZQ::ar3, ZQ::ar4 and ZQ::ar6.
void buildFieldTables();
// ZQ::ar2 in French when ZQ::lang is "fr", in English otherwise; then ZQ::ar1.
void buildCountryTables();

} // namespace ZQ
