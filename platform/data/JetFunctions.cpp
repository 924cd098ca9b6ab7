/*
 * Registers engine-side functions for the program's dialect: an exact money sum usable as a window
 * function, first/last pickers, date parts, the current date and time, and a text digest. Each
 * aggregate keeps its state in sqlite3_aggregate_context, which the step creates on first use. The
 * finalizer asks for it with size 0, so a group that never stepped gets no state and yields NULL.
 * All are bound to one connection by registerJetFunctions.
 */
#include "platform/data/JetFunctions.h"

#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/core/Digest64.h"
#include "platform/core/Money.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace cw::data {
namespace {

// ---- exact sum -------------------------------------------------------------------------------

struct SumState {
    Money total;             // exact, in ten-thousandths
    std::int64_t values = 0; // non-null values seen
    // Decides the result's type in sumResult: while it is zero every value was an integer and the
    // sum comes back as an integer.
    std::int64_t reals = 0;  // of which stored as REAL
    bool outOfRange = false; // a value or the total left what an amount can hold
};

// A stored number as an amount; nothing when it cannot be held exactly (1e300, a huge integer).
std::optional<Money> amountOf(sqlite3_value* v) {
    // sqlite3_value_numeric_type applies numeric conversion first, so integer-looking text is also
    // taken exactly; everything else goes through its double to the nearest amount.
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER)
        return Money::exactInteger(sqlite3_value_int64(v));
    return Money::nearest(sqlite3_value_double(v));
}

// One body serves as both the step (adding) and the inverse the engine calls when a row leaves a
// window frame. Example: frame 2 and 1.5 gives values 2, reals 1, total 3.5; removing 1.5 leaves
// reals 0, so the result turns back into the integer 2.
template <bool adding> void sumStepOrInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULLs are skipped and not counted, so a frame of only NULLs ends with values 0 and yields
    // NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        return;
    const int change = adding ? 1 : -1;
    s->values += change;
    if (sqlite3_value_numeric_type(argv[0]) != SQLITE_INTEGER)
        s->reals += change;
    // Once out of range the sum stays an error: a window frame moving on cannot take it back.
    const std::optional<Money> amount = amountOf(argv[0]);
    // A value that is no amount, or a total that would overflow, marks the sum out of range and
    // leaves the total untouched.
    const std::optional<Money> total = !amount  ? std::nullopt
                                       : adding ? s->total.plus(*amount)
                                                : s->total.minus(*amount);
    if (total)
        s->total = *total;
    else
        s->outOfRange = true;
}

// Used both as the final and as the window value function, so it must not change the state.
void sumResult(sqlite3_context* ctx) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    // No state means no step ran; values 0 means every value was NULL or has left the frame.
    if (!s || s->values == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s->outOfRange) {
        sqlite3_result_error(ctx, kSumOutOfRange, -1);
        return;
    }
    // With only integers added, the total is a whole number of units, so dividing by kScale is
    // exact.
    if (s->reals == 0)
        sqlite3_result_int64(ctx, s->total.units() / Money::kScale);
    else
        sqlite3_result_double(ctx, s->total.toDouble());
}

// ---- first / last ----------------------------------------------------------------------------

struct PickState {
    sqlite3_value* value = nullptr;
    bool seen = false;
};

// For jet_first only the first call stores anything. A NULL in the first row is kept, unlike sum,
// so jet_first of a group that starts with NULL is NULL.
template <bool keepLast> void pickStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* s = static_cast<PickState*>(sqlite3_aggregate_context(ctx, sizeof(PickState)));
    if (!s || (s->seen && !keepLast))
        return;
    // The argument is only valid during this call, hence the duplicate; the previous copy is freed
    // first so jet_last keeps just one.
    sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    s->seen = true;
}

void pickFinal(sqlite3_context* ctx) {
    auto* s = static_cast<PickState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // The engine copies the value into the result, so the duplicate is freed right after and the
    // pointer cleared.
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
    s->value = nullptr;
}

// ---- dates -----------------------------------------------------------------------------------

// Reads year, month and day of a stored date: text "YYYY-MM-DD..." or a day number counted from
// 30 December 1899.
bool dateParts(sqlite3_value* v, int* y, int* m, int* d) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return false;
    // A day number's fraction is the time of day and is dropped by floor. Example: 2.5 becomes day
    // 2, 1 January 1900; -0.5 becomes day -1, 29 December 1899.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(sqlite3_value_double(v))));
        *y = date.year();
        *m = date.month();
        *d = date.day();
        return true;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // Reads the digits at fixed positions and ignores anything after the day. Example: "2024-03-05
    // 10:00" gives 2024, 3, 5.
    if (text && std::strlen(text) >= 10 && text[4] == '-' && text[7] == '-') {
        *y = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        *m = (text[5] - '0') * 10 + (text[6] - '0');
        *d = (text[8] - '0') * 10 + (text[9] - '0');
        return true;
    }
    // Any other text is left to DateText::parse; unreadable text gives no date.
    const auto parsed = DateText::parse(QString::fromUtf8(text));
    if (!parsed)
        return false;
    *y = parsed->date().year();
    *m = parsed->date().month();
    *d = parsed->date().day();
    return true;
}

// part 0 is year, 1 month, 2 day; a NULL or unreadable date yields NULL.
template <int part> void datePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int y = 0, m = 0, d = 0;
    if (!dateParts(argv[0], &y, &m, &d)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, part == 0 ? y : part == 1 ? m : d);
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is destroyed on return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void jetNow(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, DateText::format(Clock::now()));
}

void jetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, DateText::format(Clock::today()));
}

// ---- digest ----------------------------------------------------------------------------------

void digestOfText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is fetched before its byte count so the length matches the converted text; non-text
    // values are hashed in their text form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int64(ctx, digest64(QByteArrayView(text, size)));
}

} // namespace

// Returns false if any registration failed. The later ones still run after a failure. "sum" with
// one argument replaces the engine's own sum on this connection.
bool registerJetFunctions(sqlite3* db) {
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = true;
    auto check = [&](int rc) { ok = ok && rc == SQLITE_OK; };
    check(sqlite3_create_window_function(db, "sum", 1, pure, nullptr, sumStepOrInverse<true>, sumResult,
                                         sumResult, sumStepOrInverse<false>, nullptr));
    check(sqlite3_create_function(db, "jet_first", 1, pure, nullptr, nullptr, pickStep<false>, pickFinal));
    check(sqlite3_create_function(db, "jet_last", 1, pure, nullptr, nullptr, pickStep<true>, pickFinal));
    check(sqlite3_create_function(db, "year", 1, pure, nullptr, datePart<0>, nullptr, nullptr));
    check(sqlite3_create_function(db, "month", 1, pure, nullptr, datePart<1>, nullptr, nullptr));
    check(sqlite3_create_function(db, "day", 1, pure, nullptr, datePart<2>, nullptr, nullptr));
    check(sqlite3_create_function(db, "digest64", 1, pure, nullptr, digestOfText, nullptr, nullptr));
    // jet_now and jet_date depend on the clock, so they are registered without
    // SQLITE_DETERMINISTIC and the engine does not fold repeated calls.
    check(sqlite3_create_function(db, "jet_now", 0, SQLITE_UTF8, nullptr, jetNow, nullptr, nullptr));
    check(sqlite3_create_function(db, "jet_date", 0, SQLITE_UTF8, nullptr, jetDate, nullptr, nullptr));
    return ok;
}

} // namespace cw::data
