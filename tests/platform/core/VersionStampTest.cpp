/*
 * Version strings made of dot-separated whole numbers are checked, compared number by number, and
 * read from the single stamp embedded in a program file. The stamp tests write bytes built with
 * CW_VERSION_STAMP into a temporary file. Each then checks the status returned by read and the
 * version it reports. A file holding more than one stamp fails with a message naming the file, and
 * so does a file that cannot be read.
 */
#include "platform/core/VersionStamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace cw::VersionStamp;

// The cases show at most eight numbers, each of at most nine digits: 999999999 passes, while
// 1000000000 and a ninth number fail. Signs, spaces, letters, commas, empty parts and a non-ASCII
// digit are refused.
TEST(VersionStampTest, VersionsAreDottedWholeNumbers) {
    for (const char* good : {"1", "1.0", "2.10.3", "0.0.0.0.0.0.0.1", "999999999.1"})
        EXPECT_TRUE(isVersion(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", ".", "1.", ".1", "1..0", "1.0-beta", "v1", " 1", "1,0", "1.0.0.0.0.0.0.0.0",
                            "1000000000", "+1", "١"})
        EXPECT_FALSE(isVersion(QString::fromUtf8(bad))) << bad;
}

// Missing trailing numbers count as zero, so 1 equals 1.0.0, and 1.9 is below 1.10 because the
// numbers are compared as numbers. Each pair is also checked reversed, where the sign must flip.
TEST(VersionStampTest, VersionsCompareNumberByNumber) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.0", "1.0", 0},   {"1", "1.0.0", 0},  {"1.0.1", "1.0", 1}, {"1.9", "1.10", -1},
        {"2", "1.99.99", 1}, {"0.9", "1.0", -1}, {"10.0", "9.9", 1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(compare(a, b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(compare(b, a), -c.order) << c.b << " " << c.a;
    }
}

// A stamp ends in a NUL byte; marker is the stamp with an empty version. The version starts as
// "before", so the empty results show that read overwrites it whenever no single stamp is found. A
// marker that is bare, followed by a non-version or left unterminated at the end does not count.
TEST(VersionStampTest, AFileCarriesOneStampOrNone) {
    QTemporaryDir dir;
    const QByteArray stamp = QByteArray(CW_VERSION_STAMP("1.2.3")) + '\0';
    const QByteArray marker = CW_VERSION_STAMP("");
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
        QString version;
    } cases[] = {
        {"one stamp among other bytes", QByteArray(5000, '\x7f') + stamp + QByteArray(100, '\0'), true,
         QStringLiteral("1.2.3")},
        {"a stamp at the very start", stamp, true, QStringLiteral("1.2.3")},
        {"no stamp", QByteArray(5000, 'x'), true, QString()},
        {"an empty file", QByteArray(), true, QString()},
        // The reader's own marker text, and markers followed by no version, are no stamps.
        {"bare markers", marker + '\0' + marker + "x.1\0" + stamp + marker + "1.2", true,
         QStringLiteral("1.2.3")},
        {"two stamps", stamp + QByteArray(CW_VERSION_STAMP("1.2.4")) + '\0', false, QString()},
        {"the same stamp twice", stamp + stamp, false, QString()},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("program"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        QString version = QStringLiteral("before");
        const cw::Status s = read(path, &version);
        EXPECT_EQ(s.isOk(), c.ok) << c.what;
        EXPECT_EQ(version, c.version) << c.what;
        if (!c.ok) {
            EXPECT_EQ(s.message(),
                      QStringLiteral("程序文件“%1”中有不止一个版本标记，无法确定它的版本").arg(path));
        }
    }
    QString version;
    EXPECT_EQ(read(dir.filePath(QStringLiteral("missing")), &version).message(),
              QStringLiteral("无法读取程序文件“%1”，无法确定它的版本")
                  .arg(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
