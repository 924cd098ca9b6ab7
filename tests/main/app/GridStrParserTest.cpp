// The lexical rules of grid configuration strings: list split, key lookup, number and yes/no values.
#include "main/app/GridStrParser.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace GridStrParser;

// Converts from UTF-8 so the Chinese cases keep their characters.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

TEST(GridStrSplit, FollowsTheQuotingAndBlankRules) {
    const struct {
        const char* text;
        char delimiter;
        QStringList expected;
    } cases[] = {
        {"", ';', {}},
        {"   \t", ';', {}},
        {"a;b", ';', {u("a"), u("b")}},
        {"a;", ';', {u("a"), QString()}},           // a delimiter at the very end adds one empty element
        {"a; ", ';', {u("a")}},                     // ... but not when blanks follow it
        {"a;;b", ';', {u("a"), QString(), u("b")}}, // two delimiters in a row
        {";;", ';', {QString(), QString(), QString()}},
        {"  a  ;  b  ", ';', {u("a"), u("b")}},
        {"x y;z", ';', {u("x"), u("y"), u("z")}}, // a blank ends an unquoted element
        {"a\tb", ',', {u("a"), u("b")}},
        {"\"a b\";c", ';', {u("a b"), u("c")}},
        {"\"say \"\"hi\"\"\"", ';', {u("say \"hi\"")}},
        {"\"ab\"cd;e", ';', {u("ab"), u("cd"), u("e")}},
        {"\"open to the end", ';', {u("open to the end")}}, // no closing quote: the rest of the text
        {"现金 收入;银行", ';', {u("现金"), u("收入"), u("银行")}},
        {"现金/银行/", '/', {u("现金"), u("银行"), QString()}},
        {"tc=a;b,wh=1", ',', {u("tc=a;b"), u("wh=1")}}, // only the delimiter asked for splits
    };
    // The input text is streamed so that a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(splitList(u(c.text), QLatin1Char(c.delimiter)), c.expected) << c.text;
}

TEST(GridStrSplit, StopsAtACharacterOfCodeZero) {
    // Everything after the character of code zero is dropped, ";c" included.
    const QString text = u("a;b") + QChar(0) + u(";c");
    EXPECT_EQ(splitList(text, QLatin1Char(';')), (QStringList{u("a"), u("b")}));
}

TEST(GridStrKeys, KeyIsTheTextBeforeTheFirstEqualsSign) {
    EXPECT_EQ(keyOf(u("tc=a=b")), u("tc"));
    // Text without an equals sign has no key. "=x" shows that an empty text before the sign is no
    // key either.
    EXPECT_EQ(keyOf(u("收入")), QString());
    EXPECT_EQ(keyOf(u("=x")), QString());
}

TEST(GridStrKeys, LookupTakesTheFirstElementOfTheKeyWhateverTheLetterCase) {
    // "WH=50" and "wh=80" both carry the key. Lookup ignores letter case and takes the first, so
    // the result is 50, not 80. For "tc=a=b" the value is everything after the first sign.
    const QStringList list{u("Memo"), u("WH=50"), u("tc=a=b"), u("wh=80"), u("收入")};
    EXPECT_EQ(valueOf(list, u("wh")), u("50"));
    EXPECT_EQ(valueOf(list, u("Wh")), u("50"));
    EXPECT_EQ(valueOf(list, u("TC")), u("a=b"));
    EXPECT_EQ(valueOf(list, u("at")), QString());
}

TEST(GridStrValues, IntegersWithSignAndHexadecimalMarks) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"10", 10},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // anything else gives the default
        {"", -99},
        {"abc", -99},
        {"1.5", -99},
        {" 5", -99},
        {"12a", -99},
        {"$", -99},
        {"0x", -99},
        {"-", -99},
        {"2147483648", -99},
        {"$FFFFFFFFF", -99},
        {"１２", -99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(integerOr(u(c.value), -99), c.expected) << c.value;
}

TEST(GridStrValues, BooleansFromNumbersAndTheirWords) {
    const struct {
        const char* value;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } cases[] = {
        {"1", true, true},    {"0", false, false},     {"0.0", false, false}, {"0.5", true, true},
        {"-2", true, true},   {"1e3", true, true},     {".0", false, false},  {"true", true, true},
        {"TRUE", true, true}, {"False", false, false}, {"no", false, true},   {"yes", false, true},
        {"", false, true},    {"1x", false, true},     {"是", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(booleanOr(u(c.value), false), c.whenDefaultFalse) << c.value;
        EXPECT_EQ(booleanOr(u(c.value), true), c.whenDefaultTrue) << c.value;
    }
}

TEST(GridStrValues, FramesAndBlanks) {
    // The outer brackets are removed. A lone "(" or an empty "()" gives an empty text.
    EXPECT_EQ(withoutFrame(u("[lt=1,at=0]")), u("lt=1,at=0"));
    EXPECT_EQ(withoutFrame(u("(")), QString());
    EXPECT_EQ(withoutFrame(u("()")), QString());
    EXPECT_EQ(trimBlanks(u(" \t现金\r\n")), u("现金"));
    // The character of code zero is trimmed like a blank.
    EXPECT_EQ(trimBlanks(QChar(0) + u(" a ")), u("a"));
}

} // namespace
