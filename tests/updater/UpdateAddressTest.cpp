/*
 * Checks how UpdateAddress picks the address to fetch the program from, taken from an update.ini
 * in the given folder when it holds a usable http or https address and a fixed product address
 * otherwise, and how the signature and statement addresses are derived from it.
 */
#include "updater/UpdateAddress.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UpdateAddressTest, TheProductSiteUnlessUpdateIniNamesAnotherServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const QUrl site(QStringLiteral("http://www.cashwren.com/tallyo.exe"));
    // No update.ini exists in the fresh folder yet, so the fixed address is the answer.
    EXPECT_EQ(UpdateAddress::forFolder(folder), site);

    // An address ending in a slash or with no path gets the program's file name appended; a
    // non-http scheme, an unparsable or empty value, or a Url outside the [Update] section all
    // keep the fixed address.
    const struct {
        QByteArray ini;
        QString expected;
    } cases[] = {
        {"[Update]\nUrl=http://mirror.example.org:8080/soft/tallyo.exe\n",
         QStringLiteral("http://mirror.example.org:8080/soft/tallyo.exe")},
        {"[Update]\nUrl=https://mirror.example.org/soft/\n",
         QStringLiteral("https://mirror.example.org/soft/tallyo.exe")},
        {"[Update]\nUrl=http://mirror.example.org\n", QStringLiteral("http://mirror.example.org/tallyo.exe")},
        // Not an address to fetch a program from: the product site stays.
        {"[Update]\nUrl=file:///tmp/tallyo.exe\n", site.toString()},
        {"[Update]\nUrl=not an address\n", site.toString()},
        {"[Update]\nUrl=\n", site.toString()},
        {"[Other]\nUrl=http://mirror.example.org/tallyo.exe\n", site.toString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        // The same file is rewritten for every case, and Truncate keeps a shorter case from ending
        // in the bytes of the longer one before it.
        QFile ini(folder + QStringLiteral("update.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.ini);
        ini.close();
        EXPECT_EQ(UpdateAddress::forFolder(folder).toString(), c.expected);
    }
}

TEST(UpdateAddressTest, TheSignatureAndTheStatementLieBesideTheRelease) {
    // The suffix goes onto the path, not the whole address, so the query stays last:
    // tallyo.exe?x=1 becomes tallyo.exe.sig?x=1.
    const QUrl release(QStringLiteral("http://127.0.0.1:8000/mirror/tallyo.exe?x=1"));
    EXPECT_EQ(UpdateAddress::signatureOf(release).toString(),
              QStringLiteral("http://127.0.0.1:8000/mirror/tallyo.exe.sig?x=1"));
    EXPECT_EQ(UpdateAddress::statementOf(release).toString(),
              QStringLiteral("http://127.0.0.1:8000/mirror/tallyo.exe.release?x=1"));
}

} // namespace
