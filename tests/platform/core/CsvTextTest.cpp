// Comma-separated text: which fields are quoted and how, and whole records.
#include "platform/core/CsvText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace cw;

// Fields with no comma, quote, carriage return or line feed come back unchanged, so empty text,
// surrounding blanks, semicolons and tabs stay bare. A quoted field doubles each quote inside it:
// the lone quote becomes two enclosing quotes around a doubled one, four in all. A carriage return
// alone also forces quoting.
TEST(CsvText, FieldsAreQuotedExactlyWhenTheyHoldACommaAQuoteOrALineBreak) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"午饭", "午饭"},
        {"12.5", "12.5"},
        {" blanks kept ", " blanks kept "},
        {"a,b", "\"a,b\""},
        {"他说\"好\"", "\"他说\"\"好\"\"\""},
        {"\"", "\"\"\"\""},
        {"一\n二", "\"一\n二\""},
        {"一\r\n二", "\"一\r\n二\""},
        {"trailing\r", "\"trailing\r\""},
        {"semicolon;tab\t", "semicolon;tab\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvText::field(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
}

// Empty fields stay empty between commas, so four fields give three commas even when the last
// field is empty. An empty list still yields the line ending on its own.
TEST(CsvText, ARecordSeparatesItsFieldsByCommasAndEndsInCrLf) {
    EXPECT_EQ(CsvText::record({QStringLiteral("a"), QString(), QStringLiteral("b,c"), QString()}),
              QStringLiteral("a,,\"b,c\",\r\n"));
    EXPECT_EQ(CsvText::record({}), QStringLiteral("\r\n"));
    EXPECT_EQ(CsvText::utf8ByteOrderMark(), QByteArray("\xEF\xBB\xBF"));
}

} // namespace
