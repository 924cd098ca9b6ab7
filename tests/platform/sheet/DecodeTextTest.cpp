// The encoding of a text file, found from its bytes alone.
#include "platform/sheet/Sheet.h"
#include "tests/support/QtPrinters.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The euro sign is one of the few characters GBK encoders write as a byte (0x80) that GB18030
// does not have.
const QString kStatement = QStringLiteral("支付宝交易记录明细查询,金额（元）,￥28.16,€,\u3000\r\n");

// Checking the encoder makes a Qt build without a GBK codec fail here, instead of passing the
// cases on whatever an invalid encoder returns.
QByteArray gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    EXPECT_TRUE(encoder.isValid());
    return encoder(text);
}

// As spreadsheet programs save "Unicode text": the byte-order mark, then the characters.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding) {
    // WriteBom puts the byte-order mark first, so the decoder can tell little-endian from
    // big-endian by the bytes alone.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

// GBK bytes come back reported as GB18030, which contains it. In the euro case the first 0x80 is
// the second byte of a two-byte character, and only the lone 0x80 after it is the euro.
TEST(DecodeText, Utf8WithOrWithoutAMarkAndGbkAreToldFromTheBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        const char* encoding;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kStatement.toUtf8(), kStatement, "UTF-8"},
        {"UTF-8 without one", kStatement.toUtf8(), kStatement, "UTF-8"},
        {"GBK", gbk(kStatement), kStatement, "GB18030"},
        {"ASCII alone", QByteArrayLiteral("a,b\r\n"), QStringLiteral("a,b\r\n"), "UTF-8"},
        {"UTF-16 little-endian with its mark", utf16(kStatement, QStringEncoder::Utf16LE), kStatement,
         "UTF-16"},
        {"UTF-16 big-endian with its mark", utf16(kStatement, QStringEncoder::Utf16BE), kStatement, "UTF-16"},
        {"GBK's euro byte after a character whose second byte is 0x80", QByteArrayLiteral("\x81\x80\x80"),
         QStringLiteral("亐€"), "GB18030"},
        {"a four-byte GB18030 character beside a GBK one", gbk(QStringLiteral("支")) + "\x94\x39\xFC\x36",
         QString::fromUtf8("支\xF0\x9F\x98\x80"), "GB18030"},
    };
    for (const auto& c : cases) {
        QString encoding;
        EXPECT_EQ(cw::sheet::decodeText(c.bytes, &encoding), c.text) << c.name;
        EXPECT_EQ(encoding, QLatin1String(c.encoding)) << c.name;
    }
    // If the statement were pure ASCII, the GBK case would pass on UTF-8 decoding alone.
    EXPECT_NE(gbk(kStatement), kStatement.toUtf8())
        << "the fixture holds characters the encodings write apart";
}

// Bytes that fail as UTF-8 are decoded as GB18030 even when that also fails, so the encoding still
// names GB18030 and the ASCII on either side survives.
TEST(DecodeText, BytesNeitherEncodingDecodesBecomeReplacementCharacters) {
    QString encoding;
    const QString text = cw::sheet::decodeText(QByteArrayLiteral("ab\x80\xFF"
                                                                 "cd"),
                                               &encoding);
    EXPECT_EQ(encoding, QStringLiteral("GB18030"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("ab"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("cd"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(QChar::ReplacementCharacter))) << text.toStdString();
    // A null pointer is accepted when the caller does not want the encoding.
    EXPECT_EQ(cw::sheet::decodeText(QByteArrayLiteral("x"), nullptr), QStringLiteral("x"));
}

} // namespace
