/*
 * Tests ReleaseSignature::verify against signatures made two ways: by the sign-release tool run as
 * a process, and by TestReleaseKey in-process. The first test follows the tool's flow. It makes a
 * key, checks the key is never overwritten, and signs a stamped program. It then verifies with the
 * matching public key only and changes one byte. The others feed verify hand-made .sig files, cut,
 * extended, empty, absent or from another key, and compare the exact message each yields. A last
 * test checks an empty release.
 */
#include "updater/ReleaseSignature.h"

#include "platform/core/VersionStamp.h"
#include "tests/updater/TestReleaseKey.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReleaseSignatureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the bytes under the temporary folder and returns the full path. A failed open only
    // records a test failure.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Runs the signing tool: its exit code and its standard output, trimmed.
    struct Run {
        int exitCode;
        QByteArray out;
    };
    // The trimmed stdout is the hex public key both for --new-key and for signing, which the first
    // test compares.
    static Run signRelease(const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(CW_SIGN_RELEASE), arguments);
        EXPECT_TRUE(tool.waitForFinished(30000));
        return {tool.exitCode(), tool.readAllStandardOutput().trimmed()};
    }

    QTemporaryDir dir;
};

TEST_F(ReleaseSignatureTest, AReleaseSignedByTheToolPassesWithItsPublicKeyOnly) {
    const QString key = dir.filePath(QStringLiteral("release.key"));
    const Run made = signRelease({QStringLiteral("--new-key"), key});
    ASSERT_EQ(made.exitCode, 0);
    // --new-key prints the public key as hex, which decodes to 32 bytes.
    const QByteArray publicKey = QByteArray::fromHex(made.out);
    ASSERT_EQ(publicKey.size(), 32);
    // The secret key is for its owner's eyes only.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile(key).permissions() & others);
    // An existing key is never replaced.
    const QByteArray keyBytes = [&] {
        QFile f(key);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // A second --new-key on the same path must fail and leave the key file byte for byte as it
    // was.
    EXPECT_NE(signRelease({QStringLiteral("--new-key"), key}).exitCode, 0);
    QFile again(key);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), keyBytes);

    // The release holds 200000 filler bytes, a version stamp closed by a NUL, and "end". The stamp
    // is there because the tool signs only stamped programs.
    const QByteArray stamp = QByteArray(CW_VERSION_STAMP("1.0")) + '\0';
    const QString release = write(QStringLiteral("tallyo"), QByteArray(200000, 'x') + stamp + "end");
    const Run signed_ = signRelease({key, release});
    ASSERT_EQ(signed_.exitCode, 0);
    // Signing prints the same hex public key that --new-key printed.
    EXPECT_EQ(signed_.out, made.out);
    const QString signature = release + QStringLiteral(".sig");
    EXPECT_TRUE(ReleaseSignature::verify(release, signature, publicKey));
    // TestReleaseKey's public key is a different key, so the same signature must fail under it.
    EXPECT_FALSE(ReleaseSignature::verify(release, signature, TestReleaseKey::publicKey()));

    // One byte changed at the end is enough to refuse it.
    write(QStringLiteral("tallyo"), QByteArray(200000, 'x') + stamp + "enD");
    // The last byte is now 'D' instead of 'd', while the old .sig stays in place.
    const cw::Status changed = ReleaseSignature::verify(release, signature, publicKey);
    EXPECT_EQ(changed.message(), QStringLiteral("文件的签名不正确，文件不是本产品发布的版本或已被改动"));
}

TEST_F(ReleaseSignatureTest, MalformedOrMissingSignaturesAreRefused) {
    const QByteArray bytes = "program";
    const QString release = write(QStringLiteral("tallyo"), bytes);
    const QByteArray good = TestReleaseKey::sign(bytes);
    // Each case gives the .sig contents, whether the file exists at all, and the exact message
    // expected.
    const struct {
        QByteArray signature;
        bool present;
        QString message;
    } cases[] = {
        {good.left(63), true, QStringLiteral("签名文件格式不正确")},
        {good + "x", true, QStringLiteral("签名文件格式不正确")},
        {QByteArray(), true, QStringLiteral("签名文件格式不正确")},
        {good, false, QStringLiteral("无法读取签名文件“%1”").arg(dir.filePath(QStringLiteral("tallyo.sig")))},
        {TestReleaseKey::signWithAnotherKey(bytes), true,
         QStringLiteral("文件的签名不正确，文件不是本产品发布的版本或已被改动")},
    };
    for (const auto& c : cases) {
        // The .sig is removed before each case so that the absent case really has no file.
        QFile::remove(dir.filePath(QStringLiteral("tallyo.sig")));
        if (c.present)
            write(QStringLiteral("tallyo.sig"), c.signature);
        EXPECT_EQ(
            ReleaseSignature::verify(release, release + QStringLiteral(".sig"), TestReleaseKey::publicKey())
                .message(),
            c.message);
    }
    // Writing the good signature back must verify, which shows the cases above failed only for
    // their own change.
    write(QStringLiteral("tallyo.sig"), good);
    EXPECT_TRUE(
        ReleaseSignature::verify(release, release + QStringLiteral(".sig"), TestReleaseKey::publicKey()));
}

// A signature over zero bytes must verify the empty file, and one over "x" must not.
TEST_F(ReleaseSignatureTest, AnEmptyReleaseIsCheckedLikeAnyOther) {
    const QString release = write(QStringLiteral("empty"), QByteArray());
    write(QStringLiteral("empty.sig"), TestReleaseKey::sign(QByteArray()));
    EXPECT_TRUE(
        ReleaseSignature::verify(release, release + QStringLiteral(".sig"), TestReleaseKey::publicKey()));
    write(QStringLiteral("empty.sig"), TestReleaseKey::sign("x"));
    EXPECT_FALSE(
        ReleaseSignature::verify(release, release + QStringLiteral(".sig"), TestReleaseKey::publicKey()));
}

} // namespace
