/*
 * Checks that PasswordStore writes an argon2id hash with a fresh salt through the data module's
 * tblsyspass, and stores blank input as nothing. It also checks that verify accepts typed text
 * against either a hash or clear text left in an older file. needsRehash must flag clear text and
 * hashes of weaker settings, but not blanks or the hashes write produces. Each test gets its own
 * temporary installation and a module opened on it, and StoredPassword reads back what the table
 * holds.
 */
#include "main/app/PasswordStore.h"
#include "main/app/uDm.h"
#include "tests/main/app/StoredPassword.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    // Declared before dm, so the installation exists when the module opens it and outlives the
    // module.
    cw::test::TempInstall install;
    Tfmdm dm;
};

TEST_F(PasswordStoreTest, WritesASaltedHashThatOnlyTheExactPasswordOpens) {
    // Leading and trailing blanks and the non-Latin character are all part of what is hashed. Only
    // the exact text with its blanks opens it.
    ASSERT_TRUE(PasswordStore::write(dm.tblsyspass, QStringLiteral(" Pw中 ")).isOk());
    const QString stored = StoredPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // Two letters alone turn up in the encoded salt and hash now and then; the character outside
    // its alphabet never does.
    EXPECT_FALSE(stored.contains(QStringLiteral("Pw中")));
    EXPECT_FALSE(PasswordStore::isBlank(stored));
    EXPECT_FALSE(PasswordStore::needsRehash(stored));

    const struct {
        const char* typed;
        bool opens;
    } cases[] = {
        {" Pw中 ", true}, {"Pw中", false}, {" pw中 ", false}, {" Pw中", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordStore::verify(stored, QString::fromUtf8(c.typed)), c.opens) << c.typed;
    // A stored hash is not also compared as clear text, so typing the hash itself fails.
    EXPECT_FALSE(PasswordStore::verify(stored, stored)) << "the hash itself is no password";

    // Salted: the same password hashes differently each time.
    ASSERT_TRUE(PasswordStore::write(dm.tblsyspass, QStringLiteral(" Pw中 ")).isOk());
    EXPECT_NE(StoredPassword(), stored);
}

TEST_F(PasswordStoreTest, BlankPasswordsAreStoredAsNone) {
    // Each round first writes a real password, so the blank write has to replace it.
    // Whitespace-only input counts as blank.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")}) {
        ASSERT_TRUE(PasswordStore::write(dm.tblsyspass, QStringLiteral("set")).isOk());
        ASSERT_TRUE(PasswordStore::write(dm.tblsyspass, blank).isOk());
        const QString stored = StoredPassword();
        EXPECT_EQ(stored, QString());
        EXPECT_TRUE(PasswordStore::isBlank(stored));
    }
}

TEST_F(PasswordStoreTest, ClearTextFromAnOlderFileIsComparedExactly) {
    const struct {
        const char* stored;
        const char* typed;
        bool opens;
    } cases[] = {
        {"abc", "abc", true},
        {"abc", "ABC", false},
        {"abc", "abc ", false},
        {" pw ", " pw ", true},
        {" pw ", "pw", false},
        {" pw ", " pw", false},
        {"$argon2id$junk", "$argon2id$junk", true}, // not a hash, so it is clear text
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(PasswordStore::verify(stored, QString::fromUtf8(c.typed)), c.opens)
            << c.stored << " / " << c.typed;
        // Every clear-text value asks to be rehashed, including one that begins like a hash but is
        // not one.
        EXPECT_TRUE(PasswordStore::needsRehash(stored)) << c.stored;
    }
}

TEST_F(PasswordStoreTest, BlankTestTrimsWhileTheComparisonDoesNot) {
    EXPECT_TRUE(PasswordStore::isBlank(QString()));
    EXPECT_TRUE(PasswordStore::isBlank(QStringLiteral("  ")));
    EXPECT_FALSE(PasswordStore::isBlank(QStringLiteral(" a ")));
    // A blank stored value needs no rehash, since it means no password at all.
    EXPECT_FALSE(PasswordStore::needsRehash(QStringLiteral("  ")));
}

TEST_F(PasswordStoreTest, AHashOfWeakerSettingsAsksToBeRedone) {
    ASSERT_GE(sodium_init(), 0);
    char weak[crypto_pwhash_STRBYTES];
    // Hashes "pw" (2 bytes) at libsodium's minimum limits, below what write uses. verify still
    // opens it, while needsRehash flags it.
    ASSERT_EQ(crypto_pwhash_str(weak, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const QString stored = QString::fromLatin1(weak);
    EXPECT_TRUE(PasswordStore::verify(stored, QStringLiteral("pw")));
    EXPECT_TRUE(PasswordStore::needsRehash(stored));
}

TEST_F(PasswordStoreTest, ReadsEmptyRowsAsNoneAndRefusesAClosedTable) {
    install.exec(QStringLiteral("UPDATE pass SET pass = NULL"));
    {
        // A fresh module is opened so it reads the table as exec changed it underneath dm.
        Tfmdm reopened;
        QString stored = QStringLiteral("x");
        ASSERT_TRUE(PasswordStore::read(reopened.tblsyspass, &stored).isOk());
        EXPECT_EQ(stored, QString());
    }
    install.exec(QStringLiteral("DELETE FROM pass"));
    {
        Tfmdm reopened;
        QString stored = QStringLiteral("x");
        ASSERT_TRUE(PasswordStore::read(reopened.tblsyspass, &stored).isOk());
        EXPECT_EQ(stored, QString());
        // Writing into an empty table adds the row.
        ASSERT_TRUE(PasswordStore::write(reopened.tblsyspass, QStringLiteral("pw")).isOk());
    }
    EXPECT_TRUE(PasswordStore::verify(StoredPassword(), QStringLiteral("pw")));

    dm.tblsyspass->close();
    QString stored;
    // With the table closed, both read and write return a failing status.
    EXPECT_FALSE(PasswordStore::read(dm.tblsyspass, &stored).isOk());
    EXPECT_FALSE(PasswordStore::write(dm.tblsyspass, QStringLiteral("pw")).isOk());
}

} // namespace
