#pragma once

struct sqlite3;

namespace cw::data {

// Registers on a connection the functions the program's dialect needs beyond the engine's own:
//  - sum() over money: each value is taken as an exact amount of ten-thousandths and the total is
//    kept in integers, so sums never drift (an empty sum stays NULL); a value or a total that an
//    amount cannot hold makes the statement fail with kSumOutOfRange, never a wrapped total;
//  - jet_first() / jet_last(): the first / last value of a group;
//  - year(), month(), day() of a stored date text;
//  - jet_now(), jet_date(): the local date-time and date, as stored date text;
//  - digest64(text): cw::digest64 of the text's UTF-8 (NULL stays NULL), the same value the
//    program computes outside the engine.
bool registerJetFunctions(sqlite3* db);

// The failure of a sum that leaves what an amount can hold, as the engine reports it (UTF-8).
inline constexpr char kSumOutOfRange[] = "金额超出可记录的范围（约正负 922 万亿），无法合计。";

} // namespace cw::data
