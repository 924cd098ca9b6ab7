// The wizard driven as a person would: start-up checks, the page sequence, the abort question,
// the folder chooser and the finish page.
#include "platform/os/Shell.h"
#include "platform/widgets/MessageBox.h"
#include "setup/PackageFormat.h"
#include "setup/uFinish.h"
#include "setup/uInstall.h"
#include "setup/uMainForm.h"
#include "setup/uSetPath.h"
#include "setup/uSetPath_Select.h"
#include "setup/uSetProgramGroup.h"
#include "tests/setup/WizardFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShownTexts.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {
using cw::MessageAnswer;
using cw::MessageBox;

using cw::test::shownTexts;

// The abort question that Cancel, the close box and Escape raise on a page; several tests compare
// against it.
const QString kAbort = QStringLiteral("安装还没有完成，是否要中止吗？");

class Wizard : public WizardFixture {
protected:
    // The whole-run test points the shell's default handler at a script, so each test resets it
    // afterwards.
    void TearDown() override { cw::Shell::setDefaultHandler(QString()); }
};

// Each start-up failure shows exactly one box and ends the run with SetupFinished set: no package,
// then a package without config, then a damaged package, then a program under another name.
TEST_F(Wizard, StartUpFailuresAreReportedAndEndTheSetupWithoutAQuestion) {
    const QString missing = QStringLiteral("安装文件“%1”不存在，请检查！");
    // No steps are given, because no page should show; run returns true only because the host ends
    // on its own.
    EXPECT_TRUE(run({}));
    EXPECT_EQ(shownTexts(), QStringList{missing.arg(packagePath())});
    EXPECT_EQ(MessageBox::shown().front().caption, QStringLiteral("提示"));
    EXPECT_TRUE(SetupFinished);

    MessageBox::clearShown();
    // With a package in place, the next missing companion reported is the config file.
    writePackage(PackageFormat::header(0));
    EXPECT_TRUE(run({}));
    EXPECT_EQ(shownTexts(), QStringList{missing.arg(configPath())});

    MessageBox::clearShown();
    writeConfig(QStringLiteral("[Application]\r\n"));
    // With both companions present, these bytes are reported as a damaged package.
    writePackage(QByteArray("\x14writeByKoDrMuVeLasPy") + QByteArray(16, '\0'));
    EXPECT_TRUE(run({}));
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("文件“%1”格式不正确或已损坏，请检查！").arg(packagePath())});

    // A copy of the setup under another name looks for its own companions.
    MessageBox::clearShown();
    writePackage(PackageFormat::header(0));
    // The companion names follow the program's base name, so setup/Y.exe looks for setup/Y.dat.
    EXPECT_TRUE(run({}, path(QStringLiteral("setup/Y.exe"))));
    EXPECT_EQ(shownTexts(), QStringList{missing.arg(path(QStringLiteral("setup/Y.dat")))});
}

TEST_F(Wizard, AWholeRunWithBackAndAChosenFolderInstallsAndStartsTheProgram) {
    makeProduct(true);
    QDir().mkpath(users.applications() + QStringLiteral("/Office"));
    // Longer than any cut would keep: the files go into this folder and no other.
    const QString chosen = path(QStringLiteral("chosen/记账") + QString(60, QLatin1Char('z')));
    const QString readerLog = path(QStringLiteral("reader.log"));
    // The script writes its first argument into reader.log, so the test can see which file the
    // shell handed over.
    writeFile(path(QStringLiteral("reader")),
              "#!/bin/sh\necho \"$1\" > \"" + QFile::encodeName(readerLog) + "\"\n");
    QFile::setPermissions(path(QStringLiteral("reader")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cw::Shell::setDefaultHandler(path(QStringLiteral("reader")));

    // Used on both returns to fmSetPath after the chooser: the label must show the chosen folder
    // without the trailing slash that was typed.
    const auto showsChosenThenNext = [chosen](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblOfPath"))->text(), chosen);
        click(w, "BnNext");
    };
    const bool ended = run({
        {QStringLiteral("fmWelcome"),
         [](QWidget* w) {
             EXPECT_EQ(w->windowTitle(), QStringLiteral("安装《Cashwren》1.0"));
             click(w, "BnNext");
         }},
        {QStringLiteral("fmSetPath"),
         [this](QWidget* w) {
             EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblOfPath"))->text(), target());
             EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbInfo"))->text(),
                       QStringLiteral("安装程序将在以下文件夹中安装“Cashwren” "));
             // Back goes to the welcome page; its Next then returns here for the browse step.
             click(w, "BnPrior");
         }},
        next(QStringLiteral("fmWelcome")),
        {QStringLiteral("fmSetPath"), [](QWidget* w) { click(w, "BnBrowse"); }},
        {QStringLiteral("fmSetPath_Select"),
         [chosen](QWidget* w) {
             // A trailing slash is typed. The create question quotes the text as typed, while the
             // stored SetupPath checked at the end has no slash.
             w->findChild<QLineEdit*>(QStringLiteral("EdtOfPath"))->setText(chosen + QLatin1Char('/'));
             // Queued for the create-folder question, which the chooser raises because the chosen
             // folder does not exist yet.
             MessageBox::setNextAnswer(MessageAnswer::Yes);
             click(w, "BnOk");
         }},
        {QStringLiteral("fmSetPath"), showsChosenThenNext},
        {QStringLiteral("fmSetProgramGroup"),
         [](QWidget* w) {
             auto* list = w->findChild<QListWidget*>(QStringLiteral("ListBoxOfItem"));
             // Only the Office folder made under the applications folder is listed, and the list
             // carries an accessible name.
             EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
                       QStringLiteral("现有文件夹"));
             ASSERT_EQ(list->count(), 1);
             list->setCurrentRow(0);
             // A double click copies the item's text into the edit, which is then left behind by
             // Back.
             emit list->itemDoubleClicked(list->item(0));
             EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EdtOfItem"))->text(),
                       QStringLiteral("Office"));
             click(w, "BnPrior");
         }},
        {QStringLiteral("fmSetPath"), showsChosenThenNext},
        {QStringLiteral("fmSetProgramGroup"),
         [](QWidget* w) {
             auto* edit = w->findChild<QLineEdit*>(QStringLiteral("EdtOfItem"));
             EXPECT_EQ(edit->text(),
                       QStringLiteral("Cashwren")); // the stored name, not the one left with Back
             // The text typed here, not Office, is what Info.ProgramGroup holds at the end.
             edit->setText(QStringLiteral("记账工具"));
             click(w, "BnNext");
         }},
        {QStringLiteral("fmPrepare"),
         [](QWidget* w) {
             EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbInfo"))->text(),
                       QStringLiteral("“Cashwren”的安装已经准备就绪"));
             click(w, "BnNext");
         }},
        {QStringLiteral("fmFinish"),
         [](QWidget* w) {
             // SetupFinished is already set when the finish page shows, so the installation has
             // completed by then.
             EXPECT_TRUE(SetupFinished);
             // The read-me check box is offered because the package holds Readme.txt.
             EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkbReadme"))->isVisibleTo(w));
             EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkbRun"))->text(),
                       QStringLiteral("退出后运行 “Cashwren”"));
             click(w, "BnFinish");
         }},
    });
    ASSERT_TRUE(ended);
    // The create-folder question is the only box of the whole run.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("目标文件夹：\r“") + chosen +
                                        QStringLiteral("/”\r不存在，是否要创建该文件夹？")});
    EXPECT_EQ(host()->Info.SetupPath, chosen);
    EXPECT_EQ(host()->Info.ProgramGroup.text(), QStringLiteral("记账工具"));
    EXPECT_EQ(host()->fmInstall->findChild<QProgressBar*>()->value(), 7);
    EXPECT_TRUE(QFile::exists(users.applications() + QStringLiteral("/记账工具/Cashwren.desktop")));
    // The proposed target is never created once another folder has been chosen, and nothing but
    // the chosen folder is made beside it.
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(QDir(path(QStringLiteral("chosen"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(chosen).fileName()});
    // The program was started in its folder, the read-me handed to the reader.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(chosen + QStringLiteral("/started")); }, 5000));
    EXPECT_EQ(readAll(chosen + QStringLiteral("/started")).trimmed(), QFile::encodeName(chosen));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(readerLog); }, 5000));
    EXPECT_EQ(readAll(readerLog).trimmed(), QFile::encodeName(chosen + QStringLiteral("/Readme.txt")));
}

// For each page n: Next through the pages before it, Cancel answered No, the close box answered
// No, and Escape answered Yes. That is three abort questions, and then the host is hidden with
// nothing installed.
TEST_F(Wizard, CancelAsksToAbortNoStaysOnThePageYesEndsWithNothingInstalled) {
    makeProduct(false);
    const QStringList pages{QStringLiteral("fmWelcome"), QStringLiteral("fmSetPath"),
                            QStringLiteral("fmSetProgramGroup"), QStringLiteral("fmPrepare")};
    // n runs from 0 for the welcome page to 3 for fmPrepare, so every page is tried.
    for (qsizetype n = 0; n < pages.size(); ++n) {
        MessageBox::clearShown();
        QList<Step> steps;
        for (qsizetype k = 0; k < n; ++k)
            steps.append(next(pages.at(k)));
        steps.append({pages.at(n), [](QWidget* w) {
                          MessageBox::setNextAnswer(MessageAnswer::No);
                          click(w, "BnCancel");
                      }});
        // Still the same page; its close box asks the same question.
        steps.append({pages.at(n), [](QWidget* w) {
                          EXPECT_TRUE(w->isVisible());
                          MessageBox::setNextAnswer(MessageAnswer::No);
                          w->close();
                          // Answering No keeps the page shown after close as well.
                          EXPECT_TRUE(w->isVisible());
                          MessageBox::setNextAnswer(MessageAnswer::Yes);
                          // Escape raises the question a third time, and Yes ends the run.
                          QTest::keyClick(w, Qt::Key_Escape);
                      }});
        ASSERT_TRUE(run(steps)) << pages.at(n).toStdString();
        EXPECT_EQ(shownTexts(), (QStringList{kAbort, kAbort, kAbort})) << pages.at(n).toStdString();
        EXPECT_EQ(MessageBox::shown().front().caption, QStringLiteral("安装中止"));
        EXPECT_FALSE(SetupFinished);
        EXPECT_FALSE(host()->isVisible());
        // Even from fmPrepare nothing is installed, because its Next is never pressed.
        EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/tallyo")));
    }
}

TEST_F(Wizard, AFailedInstallationSaysSoAndLeavesOnlyCancel) {
    makeProduct(false);
    // This replaces the package makeProduct made but keeps its config, so the damage is found only
    // during installation.
    writePackage(PackageFormat::header(1) + PackageFormat::entry("\\tallyo", 100, 0) + "short");
    const bool ended = run(
        nextThrough(QStringLiteral("fmSetProgramGroup")) +
        QList<Step>{
            {QStringLiteral("fmPrepare"),
             [](QWidget* w) {
                 // Answers are queued in the order the boxes come: the damaged-file box, the error
                 // box, then the abort question, where No keeps the install page open.
                 MessageBox::setNextAnswer(MessageAnswer::Ok);
                 MessageBox::setNextAnswer(MessageAnswer::Ok);
                 MessageBox::setNextAnswer(MessageAnswer::No);
                 click(w, "BnNext");
             }},
            {QStringLiteral("fmInstall"),
             [this](QWidget* w) {
                 // The page stays after the answer No.
                 EXPECT_TRUE(w->isVisible());
                 EXPECT_EQ(
                     shownTexts(),
                     (QStringList{QStringLiteral("文件“%1”格式不正确或已损坏，请检查！").arg(packagePath()),
                                  QStringLiteral("安装出现错误，不能完成安装，安装将中止！"), kAbort}));
                 EXPECT_EQ(MessageBox::shown().at(1).caption, QStringLiteral("错误"));
                 // After the failure only Cancel is left usable.
                 EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("BnNext"))->isEnabled());
                 EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("BnPrior"))->isEnabled());
                 MessageBox::setNextAnswer(MessageAnswer::Yes);
                 click(w, "BnCancel");
             },
             // The installation starts once the page is up and ends with three boxes.
             [] { return MessageBox::shown().size() == 3; }},
        });
    ASSERT_TRUE(ended);
    EXPECT_FALSE(SetupFinished);
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/tallyo")));
}

// Closing the finish page with its close box counts as finishing: no box shows and the program is
// still started in the target folder.
TEST_F(Wizard, ClosingTheFinishPageWithItsCloseBoxStillStartsTheProgram) {
    makeProduct(false);
    const bool ended =
        run(nextThrough(QStringLiteral("fmPrepare")) +
            QList<Step>{
                {QStringLiteral("fmFinish"),
                 [](QWidget* w) {
                     // The package has no read-me here, so its check box is hidden.
                     EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkbReadme"))->isVisibleTo(w));
                     w->close();
                 }},
            });
    ASSERT_TRUE(ended);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target() + QStringLiteral("/started")); }, 5000));
}

// The target-folder page and its chooser, used on their own.
class FolderChoice : public WizardFixture {
protected:
    // The host is built but never shown; the page and its label start at the proposed target, as
    // the wizard would set them.
    void SetUp() override {
        makeProduct(false);
        host_ = std::make_unique<TfmMainForm>(setupProgram());
        host_->Info.SetupPath = target();
        page = host_->fmSetPath;
        page->LblOfPath->setText(target());
    }
    // Browses, types `text` and presses OK (a question it raises answers as queued); the chooser
    // is cancelled when it stays open.
    void choose(const QString& text, bool expectClosed) {
        bool closed = false;
        cw::test::onNextModal([&](QWidget* w) {
            auto* chooser = qobject_cast<TfmSetPath_Select*>(w);
            ASSERT_TRUE(chooser);
            chooser->EdtOfPath->setText(text);
            chooser->BnOk->click();
            closed = !chooser->isVisible();
            // A chooser left open would keep BnBrowse's click from returning, so it is rejected.
            if (!closed)
                chooser->reject();
        });
        page->BnBrowse->click();
        EXPECT_EQ(closed, expectClosed) << text.toStdString();
    }
    std::unique_ptr<TfmMainForm> host_;
    TfmSetPath* page = nullptr;
};

TEST_F(FolderChoice, TheChooserChecksWhatWasTyped) {
    const QString existing = path(QStringLiteral("setup"));
    const QString fresh = path(QStringLiteral("new/folder"));
    // Each case gives the typed text, the answers queued for its questions, whether OK closes the
    // chooser, the last message shown (empty for none) and the SetupPath left afterwards. Blanks,
    // a fresh folder answered No, and a relative path are all refused.
    const struct {
        QString text;
        QList<MessageAnswer> answers;
        bool closes;
        QString message;
        QString stored;
    } cases[] = {
        {QStringLiteral("   "),
         {},
         false,
         QStringLiteral("目标文件夹不能为空，请重新选择或输入！"),
         target()},
        {existing + QLatin1Char('/'), {}, true, QString(), existing},
        {target(), {}, true, QString(), target()}, // the proposed folder, not there yet: no question
        {fresh,
         {MessageAnswer::No},
         false,
         QStringLiteral("目标文件夹：\r“") + fresh + QStringLiteral("”\r不存在，是否要创建该文件夹？"),
         target()},
        {QStringLiteral("relative/x"),
         {MessageAnswer::Yes},
         false,
         QStringLiteral("目标文件夹：\r“relative/x”\r格式不正确，请重新输入！"),
         target()},
        {fresh,
         {MessageAnswer::Yes},
         true,
         QStringLiteral("目标文件夹：\r“") + fresh + QStringLiteral("”\r不存在，是否要创建该文件夹？"),
         fresh},
        {QStringLiteral("/"), {}, true, QString(), QStringLiteral("/")},
    };
    for (const auto& c : cases) {
        MessageBox::clearShown();
        // Every case starts from the proposed target, so the stored value shows what that case
        // alone did.
        host_->Info.SetupPath = target();
        for (MessageAnswer a : c.answers)
            MessageBox::setNextAnswer(a);
        choose(c.text, c.closes);
        // For a case with no box, value(-1) yields an empty string, which matches an empty
        // message.
        EXPECT_EQ(shownTexts().value(shownTexts().size() - 1), c.message) << c.text.toStdString();
        EXPECT_EQ(host_->Info.SetupPath, c.stored) << c.text.toStdString();
        // Only a closed chooser must update the label; for the other cases the label is compared
        // with itself.
        EXPECT_EQ(page->LblOfPath->text(), c.closes ? c.stored : page->LblOfPath->text());
    }
    // The fresh folder was created by the case answered Yes.
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("setup/relative"))));
}

TEST_F(FolderChoice, NextCreatesTheFolderOrSaysItCannot) {
    page->BnNext->click();
    // The proposed target does not exist yet, so Next creates it and ends the page with prNext.
    EXPECT_TRUE(QFileInfo(target()).isDir());
    EXPECT_EQ(page->result(), int(prNext));

    // The result is reset so that a refused Next shows as a result still at 0.
    page->setResult(0);
    // An empty SetupPath cannot be created, so Next shows the create-error box and the page stays.
    host_->Info.SetupPath = QString();
    page->BnNext->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().front().text,
              QStringLiteral("目标文件夹创建错误，请重新选择一个正确的文件夹！"));
    EXPECT_EQ(MessageBox::shown().front().caption, QStringLiteral("目录创建错误"));
    EXPECT_EQ(page->result(), 0);

    // A folder as long as the system takes is kept whole, and made whole on Next.
    const QString longPath = path(QStringLiteral("长文件夹") + QString(200, QLatin1Char('d')) +
                                  QLatin1Char('/') + QString(200, QLatin1Char('e')));
    // Yes answers the create question, which is the second box after the create error.
    MessageBox::setNextAnswer(MessageAnswer::Yes);
    choose(longPath, true);
    EXPECT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(host_->Info.SetupPath, longPath);
    EXPECT_EQ(page->LblOfPath->text(), longPath);
    page->setResult(0);
    page->BnNext->click();
    EXPECT_EQ(page->result(), int(prNext));
    EXPECT_TRUE(QFileInfo(longPath).isDir());
    // Nothing but that folder was made: no shorter one beside it.
    EXPECT_EQ(
        QDir(path(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("长文件夹")),
        QStringList{QFileInfo(QFileInfo(longPath).path()).fileName()});
}

// A folder that leaves no room for the package's names is refused on the page, before anything
// is made; neither the chooser nor Next creates it.
TEST_F(FolderChoice, AFolderTooLongForTheFilesIsRefusedOnThePage) {
    // Appends 200-character folder names until the encoded path reaches 3900 bytes, then drops the
    // final slash.
    QString tooLong = path(QString());
    while (QFile::encodeName(tooLong).size() < 3900)
        tooLong += QString(200, QLatin1Char('f')) + QLatin1Char('/');
    tooLong.chop(1);
    const QString message =
        QStringLiteral("目标文件夹的路径太长，安装程序无法在其中安装，请选择一个路径较短的文件夹！");

    // Yes answers the create question; the chooser still refuses the length, stays open, and shows
    // the length message as its second box.
    MessageBox::setNextAnswer(MessageAnswer::Yes);
    choose(tooLong, false);
    EXPECT_EQ(shownTexts().value(1), message);

    // Putting the path straight into Info bypasses the chooser; Next must refuse it with a third
    // box under its own caption.
    host_->Info.SetupPath = tooLong;
    page->setResult(0);
    page->BnNext->click();
    EXPECT_EQ(page->result(), 0);
    ASSERT_EQ(MessageBox::shown().size(), 3);
    EXPECT_EQ(MessageBox::shown().at(2).text, message);
    EXPECT_EQ(MessageBox::shown().at(2).caption, QStringLiteral("目录错误"));
    // Not even the first long folder was created.
    EXPECT_FALSE(QFileInfo::exists(path(QString(200, QLatin1Char('f')))));
}

} // namespace
