// The text services of the setup: GB2312 capacities, whole numbers, INI profiles, MS-DOS times.
#include "platform/os/DosDateTime.h"
#include "platform/os/Gb2312.h"
#include "platform/os/IniProfile.h"
#include "platform/os/IntegerText.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Capacity is counted in GB2312 bytes, one for ASCII and two for 安 or 装. For "ab安装" at 5, ab and 安
// take 4 and 装 would make 6, so it is cut; "a安" at 2 keeps only a.
TEST(Gb2312, CutKeepsWholeCharactersWithinTheCapacity) {
    struct Case {
        QString text;
        int capacity;
        QString expected;
    } cases[] = {
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("ab安装"), 4, QStringLiteral("ab安")},
        {QStringLiteral("ab安装"), 5, QStringLiteral("ab安")}, // the second character would be split
        {QStringLiteral("a安"), 2, QStringLiteral("a")},
        {QStringLiteral("安装"), 4, QStringLiteral("安装")},
        {QString(), 3, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cw::Gb2312::cut(c.text, c.capacity), c.expected)
            << c.text.toStdString() << " / " << c.capacity;
}

TEST(Gb2312, DecodesWhatItEncodes) {
    const QString text = QStringLiteral("安装《记账》1.0");
    const QByteArray bytes = cw::Gb2312::encode(text);
    // 安装 take 4 bytes, 《记账》 8 and 1.0 three, 15 in all.
    EXPECT_EQ(bytes.size(), 15);
    EXPECT_EQ(cw::Gb2312::decode(bytes), text);
}

// Leading spaces, a sign and hex written with $ or 0x are accepted; anything after the digits, a
// trailing space included, a lone $, a value beyond int range and a decimal point give no number.
TEST(WholeNumber, AcceptsTheFormsOfTheIntegerParserAndNothingAfter) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"2004", 2004},        {"-1", -1},          {"+7", 7},
                 {"  12", 12},          {"$1F", 31},         {"0x1f", 31},
                 {"", std::nullopt},    {"x", std::nullopt}, {"12a", std::nullopt},
                 {"12 ", std::nullopt}, {"$", std::nullopt}, {"99999999999", std::nullopt},
                 {"1.5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(cw::parseWholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Section and key names ignore case, the value is trimmed, and of the two AppName keys the first
// one is read. A value that is not a number gives the default, and surrounding quotes are removed.
TEST(IniProfile, SectionsAndKeysIgnoreCaseAndMissingKeysGiveDefaults) {
    const cw::IniProfile ini = cw::IniProfile::fromText(
        QStringLiteral("; note\r\n[Application]\r\nAppName = 记账 \r\n"
                       "appname=second\r\n[Other]\r\nCount=x\r\nQuoted=\"a b\"\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("APPLICATION"), QStringLiteral("appName")),
              QStringLiteral("记账"));
    EXPECT_EQ(ini.readString(QStringLiteral("Application"), QStringLiteral("Missing"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("Nowhere"), QStringLiteral("AppName")), QString());
    EXPECT_EQ(ini.readInteger(QStringLiteral("other"), QStringLiteral("count"), 0), 0);
    EXPECT_EQ(ini.readString(QStringLiteral("other"), QStringLiteral("quoted")), QStringLiteral("a b"));
}

TEST(IniProfile, WritingAKeyKeepsEverythingElseAndCreatesWhatIsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.ini"));
    // The file does not exist yet, so writing the key creates both the file and its section.
    ASSERT_TRUE(cw::IniProfile::writeKey(path, cw::IniProfile::Encoding::Gb2312,
                                         QStringLiteral("Application"), QStringLiteral("SetupPath"),
                                         QStringLiteral("/opt/记账")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    // The appended lines are encoded in GB2312 like the rest of the file, so the second write can
    // read them back.
    file.write(cw::Gb2312::encode(QStringLiteral("; kept\r\nName=卸载\r\n[Files]\r\nA=1\r\n")));
    file.close();
    // Written with different case, the key replaces the existing line in place under the new
    // spelling, and every other line, the comment included, is kept in order.
    ASSERT_TRUE(cw::IniProfile::writeKey(path, cw::IniProfile::Encoding::Gb2312,
                                         QStringLiteral("application"), QStringLiteral("setuppath"),
                                         QStringLiteral("/srv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(cw::Gb2312::decode(file.readAll()),
              QStringLiteral("[Application]\r\nsetuppath=/srv\r\n; kept\r\nName=卸载\r\n[Files]\r\nA=1\r\n"));
}

TEST(DosDateTime, ConvertsBothWaysAtTwoSecondSteps) {
    const QDateTime time(QDate(2024, 2, 29), QTime(13, 45, 58));
    const quint32 dos = cw::DosDateTime::fromDateTime(time);
    // The year is stored as an offset from 1980 (2024 gives 44) and the seconds halved, so 58 s is
    // stored as 29.
    EXPECT_EQ(dos, (44u << 25) | (2u << 21) | (29u << 16) | (13u << 11) | (45u << 5) | 29u);
    EXPECT_EQ(cw::DosDateTime::toDateTime(dos), time);
    // One second halves to 0, so it comes back as midnight.
    EXPECT_EQ(cw::DosDateTime::toDateTime(
                  cw::DosDateTime::fromDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)))),
              QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
    EXPECT_FALSE(cw::DosDateTime::toDateTime(0).isValid()); // month 0
}

} // namespace
