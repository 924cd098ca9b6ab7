#pragma once

#include "main/app/DatabaseSchema.h"
#include "main/maintenance/DataFileDialog.h"
#include "platform/core/FileFaults.h"
#include "platform/core/MessageDetails.h"
#include "platform/data/Query.h"
#include "platform/widgets/FileDialog.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Gui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

// The backup or restore dialog as "确定" left it.
struct FileDialogAfterOk {
    bool open = false;
    QString why;   // what it said of the failure
    QString shown; // the file name its box showed
    int height = 0;
    int designHeight = 0;
};

// The main window over a fresh database, with what the backup, restore and compaction tests do:
// answer the file dialogs, add journal rows and read them back through the program's connection.
class MaintenanceFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        showWindow();
        cw::MessageBox::clearShown();
        cw::FileDialog::clearAsked();
    }
    void TearDown() override {
        cw::FileFaults::clear();
        MainWindowFixture::TearDown();
    }

    static inline FileDialogAfterOk afterOk;

    // Answers the next backup or restore dialog: chooses `file` in its file dialog (a null text
    // chooses nothing) and presses "确定", or "取消" when `ok` is false. A dialog that stays open
    // after "确定" is noted in afterOk and then cancelled.
    static void answerFileDialog(const QString& file, bool ok = true) {
        afterOk = {};
        cw::test::onNextModal([file, ok](QWidget* modal) {
            auto* dialog = qobject_cast<TfmDataFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "the modal window is a file choice dialog";
            if (!file.isNull()) {
                cw::FileDialog::setNextFileName(file);
                QTest::mouseClick(dialog->btn1, Qt::LeftButton);
            }
            const int designHeight = dialog->height();
            QTest::mouseClick(ok ? dialog->btn4 : dialog->btn5, Qt::LeftButton);
            afterOk = {dialog->isVisible(), dialog->Why(), dialog->edt1->text(), dialog->height(), designHeight};
            if (dialog->isVisible())
                QTest::mouseClick(dialog->btn5, Qt::LeftButton);
        });
    }

    // The dialog stayed open after "确定", the file still chosen, saying why with `reason` in
    // its own words, and grown to hold it.
    static void expectDialogKept(const QString& chosen, const QString& reason) {
        EXPECT_TRUE(afterOk.open);
        EXPECT_EQ(afterOk.shown, chosen);
        EXPECT_TRUE(afterOk.why.contains(reason)) << afterOk.why.toStdString();
        EXPECT_FALSE(afterOk.why.contains(cw::kDetailsMark));
        EXPECT_GT(afterOk.height, afterOk.designHeight);
    }

    void addEntry(const QString& summary) {
        ASSERT_TRUE(
            fmdm->SysConn
                ->execute(QStringLiteral("insert into jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                                         "values (11, #2026-03-01#, 10, 0, 0, 0, ?)"),
                          {summary})
                .isOk());
    }

    // The summaries of the journal, read through the program's connection.
    static QStringList summaries() {
        cw::data::Query query(fmdm->SysConn);
        query.setSql(QStringLiteral("select zy from jz order by ID"));
        if (!query.open())
            return {QStringLiteral("(connection closed)")};
        QStringList texts;
        for (cw::Status moved = cw::Status::ok(); moved && !query.eof(); moved = query.next())
            texts << query.fieldByName(QStringLiteral("zy")).asString();
        return texts;
    }

    static QByteArray contentOf(const QString& path) { return cw::test::contentOf(path); }

    // The one message shown since the last clearShown(); fails when there was not exactly one.
    static cw::MessageRequest onlyMessage() {
        const QList<cw::MessageRequest>& shown = cw::MessageBox::shown();
        EXPECT_EQ(shown.size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
        return shown.isEmpty() ? cw::MessageRequest{} : shown.first();
    }

    // An outcome message: kind 0, the information icon, no owner.
    static void expectOutcome(const QString& text) {
        const cw::MessageRequest box = onlyMessage();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.icon, cw::MessageIcon::Information);
        EXPECT_EQ(box.buttons, cw::MessageButtons::Ok);
        EXPECT_TRUE(box.owner.isNull());
    }

    // A failure: the usual outcome as the first line, and below it the reason, which contains
    // `reason`.
    static void expectFailure(const QString& firstLine, const QString& reason) {
        const cw::MessageRequest box = onlyMessage();
        const QStringList lines = box.text.split(QChar(13));
        ASSERT_GE(lines.size(), 2) << box.text.toStdString();
        EXPECT_EQ(lines.first(), firstLine);
        EXPECT_TRUE(lines.mid(1).join(QChar(13)).contains(reason)) << box.text.toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_TRUE(box.owner.isNull());
    }
};
