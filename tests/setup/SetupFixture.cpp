/*
 * Sets up and inspects the temporary folders the setup tests run in. The constructor makes the
 * source and setup folders and clears recorded message boxes. addSource and makePackage fill the
 * source folder and pack it with the external package maker into setup/Install. writePackage and
 * writeConfig overwrite those outputs with raw bytes or text encoded by cw::Gb2312::encode, and
 * allFiles lists everything left under the temporary folder. The destructor clears injected file
 * faults so they do not reach the next test.
 */
#include "tests/setup/SetupFixture.h"

#include "platform/core/FileFaults.h"
#include "platform/os/FileTimes.h"
#include "platform/os/Gb2312.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

SetupFixture::SetupFixture() {
    QDir().mkpath(path(QStringLiteral("source")));
    QDir().mkpath(path(QStringLiteral("setup")));
    cw::MessageBox::clearShown();
}

SetupFixture::~SetupFixture() {
    cw::FileFaults::clear();
}

void SetupFixture::writeFile(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // ASSERT_TRUE in a void helper only returns from this helper, so a failed open marks the test
    // failed while the caller keeps running.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    out.write(content);
}

QByteArray SetupFixture::readAll(const QString& file) {
    QFile in(file);
    // An unreadable file reads as the text <missing>, so a failed comparison shows that instead of
    // an empty value.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

void SetupFixture::addSource(const QString& relative, const QByteArray& content, const QDateTime& time) {
    const QString file = path(QStringLiteral("source/") + relative);
    writeFile(file, content);
    ASSERT_TRUE(cw::FileTimes::setLastWrite(file, time));
}

void SetupFixture::makePackage(const QStringList& options) {
    QProcess maker;
    maker.start(QStringLiteral(CW_MKPACKAGE),
                QStringList{path(QStringLiteral("source")), path(QStringLiteral("setup/Install"))} + options);
    // A maker still running after 30 seconds fails the test, and a nonzero exit code fails it with
    // the maker's standard error attached.
    ASSERT_TRUE(maker.waitForFinished(30000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
}

void SetupFixture::writePackage(const QByteArray& bytes) {
    writeFile(packagePath(), bytes);
}

void SetupFixture::writeConfig(const QString& text) {
    writeFile(configPath(), cw::Gb2312::encode(text));
}

QStringList SetupFixture::allFiles() const {
    QStringList files;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(m_dir.path()).relativeFilePath(it.next()));
    files.sort();
    return files;
}
