// Names of a package or a configuration placed under a folder: only names that land inside it.
#include "platform/core/AppPaths.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPathsUnderFolder, KeepsNamesInsideTheFolderAndRefusesTheRest) {
    const QString folder = QStringLiteral("/opt/cw/");
    const struct {
        QString name;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral("\\tallyo.exe"), QStringLiteral("/opt/cw/tallyo")},
        {QStringLiteral("\\data\\.\\main.mdb"), QStringLiteral("/opt/cw/data/main.mdb")},
        {QStringLiteral("\\a/b\\\\c.txt"), QStringLiteral("/opt/cw/a/b/c.txt")},
        {QStringLiteral("\\a\\..x.exe"), QStringLiteral("/opt/cw/a/..x")},
        {QStringLiteral("\\..\\x.txt"), std::nullopt},
        {QStringLiteral("\\a\\..\\..\\x.txt"), std::nullopt},
        // Dropping the program suffix must not leave a parent or an empty name behind.
        {QStringLiteral("\\...exe"), std::nullopt},
        {QStringLiteral("\\a\\...EXE"), std::nullopt},
        {QStringLiteral("\\a\\..exe"), std::nullopt},
        {QStringLiteral("\\a\\.exe"), std::nullopt},
        {QStringLiteral("\\a\\."), std::nullopt},
        {QStringLiteral("\\"), std::nullopt},
        // The system would read the name only up to the NUL.
        {QStringLiteral("\\a") + QChar(0) + QStringLiteral("\\..\\x"), std::nullopt},
        {QStringLiteral("\\x.txt") + QChar(0), std::nullopt},
        {QStringLiteral("C:\\x.txt"), std::nullopt},
        {QStringLiteral("\\C:x.txt"), std::nullopt},
        {QStringLiteral("\\\\server\\x.txt"), std::nullopt},
        {QStringLiteral("x.txt"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cw::AppPaths::underFolder(folder, c.name), c.expected) << c.name.toStdString();
    EXPECT_EQ(cw::AppPaths::underFolder(QString(), QStringLiteral("\\x.txt")), std::nullopt);
}

} // namespace
