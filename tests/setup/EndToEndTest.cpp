// The installer set of the build, installed into a temporary folder as a person would, and the
// installed program started.
#include "platform/widgets/MessageBox.h"
#include "setup/uMainForm.h"
#include "setup/uSetPath_Select.h"
#include "tests/setup/WizardFixture.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

class EndToEnd : public WizardFixture {};

TEST_F(EndToEnd, TheInstallerSetInstallsAProgramThatStarts) {
    const QString dist = QStringLiteral(CW_DIST);
    ASSERT_TRUE(QFileInfo::exists(dist + QStringLiteral("/Install.dat")));
    const QString folder = target() + QStringLiteral("/Cashwren");
    const bool ended = run(
        {
            next(QStringLiteral("fmWelcome")),
            {QStringLiteral("fmSetPath"), [](QWidget* w) { click(w, "BnBrowse"); }},
            {QStringLiteral("fmSetPath_Select"),
             [folder](QWidget* w) {
                 w->findChild<QLineEdit*>(QStringLiteral("EdtOfPath"))->setText(folder);
                 cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
                 click(w, "BnOk");
             }},
            next(QStringLiteral("fmSetPath")),
            next(QStringLiteral("fmSetProgramGroup")),
            next(QStringLiteral("fmPrepare")),
            {QStringLiteral("fmFinish"),
             [](QWidget* w) {
                 // The test starts the program itself, so that it can watch and end it.
                 w->findChild<QCheckBox*>(QStringLiteral("chkbRun"))->setChecked(false);
                 click(w, "BnFinish");
             }},
        },
        dist + QStringLiteral("/Install"));
    ASSERT_TRUE(ended);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1); // the create question of the chooser
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/tallyo")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/data/starter.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/data/main.mdb")));
    EXPECT_TRUE(QFileInfo::exists(users.applications() + QStringLiteral("/Cashwren/Cashwren.desktop")));
    EXPECT_TRUE(QFileInfo::exists(users.desktop() + QStringLiteral("/Cashwren.desktop")));

    QProcess tallyo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    tallyo.setProcessEnvironment(env);
    tallyo.setWorkingDirectory(folder);
    tallyo.start(folder + QStringLiteral("/tallyo"), {});
    ASSERT_TRUE(tallyo.waitForStarted(10000));
    // The first start puts the starter database in place and keeps running with its window.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(folder + QStringLiteral("/data/main.mdb")); }, 10000));
    EXPECT_FALSE(tallyo.waitForFinished(3000)) << tallyo.readAllStandardError().toStdString();
    EXPECT_EQ(tallyo.state(), QProcess::Running);
    tallyo.kill();
    tallyo.waitForFinished(5000);
}

} // namespace
