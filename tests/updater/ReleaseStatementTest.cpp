/*
 * Tests ReleaseStatement::read and covers() on .release files, which are signed texts naming a
 * version and a SHA-256 digest. The first test uses the real sign-release tool. The rest build
 * statements with TestReleaseKey, or with signedBody, which signs any body so that format checks
 * are reached past a valid signature. The fixture's read() writes the text to one fixed file name
 * and reads it with the test key. It discards the parsed statement unless a pointer is passed.
 */
#include "updater/ReleaseStatement.h"

#include "platform/core/VersionStamp.h"
#include "tests/updater/TestReleaseKey.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected messages for a bad format and for a signature that does not match, compared exactly.
const QString kMalformed = QStringLiteral("版本声明的格式不正确");
const QString kBadSignature = QStringLiteral("版本声明的签名不正确，它不是本产品发布的或已被改动");

class ReleaseStatementTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    cw::Status read(const QByteArray& text, ReleaseStatement* statement = nullptr) const {
        ReleaseStatement ignored;
        return ReleaseStatement::read(write(QStringLiteral("tallyo.exe.release"), text),
                                      TestReleaseKey::publicKey(), statement ? statement : &ignored);
    }
    // `body` signed by the test key the way a statement is, whatever the body says.
    static QByteArray signedBody(const QByteArray& body) {
        // A statement ends in a signature line: the hex signature over all bytes before it, then a
        // newline, so the body "a\n" becomes "a\nsignature=<hex>\n".
        return body + "signature=" + TestReleaseKey::sign(body).toHex() + '\n';
    }

    QTemporaryDir dir;
};

// The signing tool reads the version from the program's stamp and states it with the digest.
TEST_F(ReleaseStatementTest, TheToolStatesTheStampedVersionAndTheDigest) {
    const QString key = dir.filePath(QStringLiteral("release.key"));
    QProcess tool;
    tool.start(QStringLiteral(CW_SIGN_RELEASE), {QStringLiteral("--new-key"), key});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QByteArray publicKey = QByteArray::fromHex(tool.readAllStandardOutput().trimmed());

    // The file holds 100000 filler bytes, then the stamp for 2.10.3 with its closing NUL, then
    // "tail", so the tool must find the stamp inside the file.
    const QByteArray program = QByteArray(100000, 'p') + CW_VERSION_STAMP("2.10.3") + '\0' + "tail";
    const QString release = write(QStringLiteral("tallyo"), program);
    tool.start(QStringLiteral(CW_SIGN_RELEASE), {key, release});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    ReleaseStatement statement;
    // The tool writes <release>.release beside the program. read accepts it with the new key and
    // yields the stamped version, and covers() matches the file's digest.
    ASSERT_TRUE(ReleaseStatement::read(release + QStringLiteral(".release"), publicKey, &statement));
    EXPECT_EQ(statement.version, QStringLiteral("2.10.3"));
    EXPECT_TRUE(statement.covers(release));
    // Reading the same file with the test key instead is refused as a bad signature.
    EXPECT_EQ(
        ReleaseStatement::read(release + QStringLiteral(".release"), TestReleaseKey::publicKey(), &statement)
            .message(),
        kBadSignature);

    // The last byte changes from 'l' to 'L', so the file no longer matches the digest in the
    // statement read earlier.
    write(QStringLiteral("tallyo"), program.chopped(1) + "L");
    EXPECT_EQ(statement.covers(release).message(),
              QStringLiteral("文件的 SHA-256 摘要与版本声明不符，文件不是本产品发布的版本或已被改动"));

    // Without a stamp the updater could not tell the release from an older one: nothing is signed.
    const QString unstamped = write(QStringLiteral("unstamped"), QByteArray(1000, 'u'));
    tool.start(QStringLiteral(CW_SIGN_RELEASE), {key, unstamped});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
    // A refused signing leaves neither a .sig nor a .release file behind.
    EXPECT_FALSE(QFile::exists(unstamped + QStringLiteral(".sig")));
    EXPECT_FALSE(QFile::exists(unstamped + QStringLiteral(".release")));
}

TEST_F(ReleaseStatementTest, AStatementChangedAfterSigningOrSignedByAnotherKeyIsRefused) {
    const QByteArray text = TestReleaseKey::statement(QStringLiteral("1.2"), "program");
    ReleaseStatement read;
    ASSERT_TRUE(this->read(text, &read));
    EXPECT_EQ(read.version, QStringLiteral("1.2"));

    // Only the version line changes, so the signature made over the old text no longer matches.
    QByteArray newer = text;
    newer.replace("version=1.2\n", "version=9.2\n");
    EXPECT_EQ(this->read(newer).message(), kBadSignature);
    EXPECT_EQ(this->read(TestReleaseKey::statementWithAnotherKey(QStringLiteral("1.2"), "program")).message(),
              kBadSignature);
}

// Signed or not, only the exact form is a statement.
TEST_F(ReleaseStatementTest, MalformedStatementsAreRefused) {
    // The valid form is a heading line, a version line, a sha256 line with 64 lowercase hex
    // characters, and a signature line, each ended by \n. Each case below changes one thing from
    // that form.
    const QByteArray digest = "sha256=" + QByteArray(64, 'a') + '\n';
    const QByteArray heading = "cashwren-release-statement 1\n";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"empty", QByteArray()},
        {"no signature line", heading + "version=1.0\n" + digest},
        {"a short signature", heading + "version=1.0\n" + digest + "signature=abcd\n"},
        {"no final newline", signedBody(heading + "version=1.0\n" + digest).chopped(1)},
        {"another heading", signedBody("cashwren-release-statement 2\nversion=1.0\n" + digest)},
        {"a version that is no version", signedBody(heading + "version=1..0\n" + digest)},
        {"a version with letters", signedBody(heading + "version=1.0-beta\n" + digest)},
        {"a short digest", signedBody(heading + "version=1.0\nsha256=" + QByteArray(62, 'a') + '\n')},
        {"an uppercase digest", signedBody(heading + "version=1.0\nsha256=" + QByteArray(64, 'A') + '\n')},
        {"fields swapped", signedBody(heading + digest + "version=1.0\n")},
        {"a field more", signedBody(heading + "version=1.0\n" + digest + "note=x\n")},
        {"carriage returns", signedBody(heading + "version=1.0\r\n" + digest)},
        {"too long", signedBody(heading + "version=1.0\n" + digest + QByteArray(1100, '#') + '\n')},
    };
    // Every case must give the malformed message, even those with a valid signature from
    // signedBody.
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text).message(), kMalformed) << c.what;
    // The same fields in order, signed and with a final newline, are accepted, so each case above
    // fails only for its one change.
    EXPECT_TRUE(read(signedBody(heading + "version=1.0\n" + digest)));
}

TEST_F(ReleaseStatementTest, TheBuiltMainProgramCarriesTheBuildsVersion) {
    QString version;
    // Reads the version stamp out of the built main program and matches it to the build's version.
    ASSERT_TRUE(cw::VersionStamp::read(QStringLiteral(CW_TALLYO), &version));
    EXPECT_EQ(version, QStringLiteral(CW_PROGRAM_VERSION));
}

} // namespace
