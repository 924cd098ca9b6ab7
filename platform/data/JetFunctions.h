#pragma once

struct sqlite3;

namespace cw::data {

// Registers on a connection the functions the program's dialect needs beyond the engine's own:
//  - sum() over money: each value is taken as an exact amount of ten-thousandths and the total is
//    kept in integers, so sums never drift (an empty sum stays NULL);
//  - jet_first() / jet_last(): the first / last value of a group;
//  - year(), month(), day() of a stored date text;
//  - jet_now(), jet_date(): the local date-time and date, as stored date text.
bool registerJetFunctions(sqlite3* db);

} // namespace cw::data
