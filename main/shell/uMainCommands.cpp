// The command handler of the main window: what each navigation code does.
#include "main/app/AppFolder.h"
#include "main/app/DatabaseSchema.h"
#include "main/app/MessageBoxes.h"
#include "main/app/uDm.h"
#include "main/app/uSetPass.h"
#include "main/categories/CategoryWindow.h"
#include "main/categories/RuleWindow.h"
#include "main/charts/uImgTab.h"
#include "main/events/uNote.h"
#include "main/journal/uJz.h"
#include "main/maintenance/Compaction.h"
#include "main/maintenance/RestoreBook.h"
#include "main/maintenance/uDataBak.h"
#include "main/maintenance/uDataHF.h"
#include "main/report/uReport.h"
#include "main/search/AccountNames.h"
#include "main/search/uSearch.h"
#include "main/shell/uMain.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/data/DatabaseFile.h"
#include "platform/web/PaneAddress.h"
#include "platform/web/WebPane.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedLayout>
#include <memory>

struct TfmMain_TY::Command {
    int first;
    int last;
    void (TfmMain_TY::*run)(int code);
};

const TfmMain_TY::Command* TfmMain_TY::FindCommand(int code) {
    // A code in no range only updates the status bar.
    static const Command commands[] = {
        {1, 7, &TfmMain_TY::ShowHomeCommand},
        {8, 8, &TfmMain_TY::ExitCommand},
        {kTransferCode, kTransferCode, &TfmMain_TY::TransferCommand},
        {11, 15, &TfmMain_TY::JournalPageCommand},
        {16, 16, &TfmMain_TY::AllAccountsChartCommand},
        {kReportCode, kReportCode, &TfmMain_TY::ReportCommand},
        {kSearchCode, kSearchCode, &TfmMain_TY::SearchCommand},
        {19, 19, &TfmMain_TY::CategoriesCommand},
        {20, 20, &TfmMain_TY::CategoryRulesCommand},
        {21, 29, &TfmMain_TY::WebPageCommand},
        {31, 39, &TfmMain_TY::WebPageCommand},
        {41, 49, &TfmMain_TY::WebPageCommand},
        {51, 59, &TfmMain_TY::EventPageCommand},
        {61, 61, &TfmMain_TY::BackupCommand},
        {62, 62, &TfmMain_TY::RestoreCommand},
        {63, 63, &TfmMain_TY::CompactCommand},
        {64, 64, &TfmMain_TY::PasswordCommand},
        {65, 65, &TfmMain_TY::UpgradeCommand},
        {71, 71, &TfmMain_TY::AboutCommand},
        {72, 72, &TfmMain_TY::WebPageKeepingPageCommand},
        {73, 73, &TfmMain_TY::WebPageCommand},
    };
    for (const Command& command : commands) {
        if (code >= command.first && code <= command.last)
            return &command;
    }
    return nullptr;
}

void TfmMain_TY::RunCommand(int code, const QString& text) {
    SetStatusText(0, QStringLiteral("当前操作：") + text);
    SetStatusText(1, QString());
    SetStatusText(2, QString());
    const Command* command = FindCommand(code);
    if (!command)
        return;
    m_commandText = text;
    // A failure that no step handles is shown, and the program goes on.
    cw::runGuarded(this, [&] { (this->*command->run)(code); });
}

void TfmMain_TY::ClosePage() {
    if (!CurrentPage)
        return;
    QWidget* page = CurrentPage;
    CurrentPage = nullptr;
    delete page;
}

void TfmMain_TY::ShowHomePage() {
    const QString home = PageUrl(3, false);
    // Compared as the pane would load it, so that a file address written differently but naming
    // the same page is not loaded again, nor a refused one refused again over the empty page.
    const QString wanted = cw::resolvePaneAddress(home, AppFolder()).url.toString();
    if (wanted.compare(wbClientWeb->currentAddress().trimmed(), Qt::CaseInsensitive) != 0)
        wbClientWeb->navigate(home);
}

void TfmMain_TY::DockPage(QWidget* page) {
    if (CurrentPage && CurrentPage != page)
        ClosePage();
    // A page covers the client pane whole, whether or not it paints a background of its own.
    page->setAutoFillBackground(true);
    m_pageStack->addWidget(page);
    m_pageStack->setCurrentWidget(page);
    CurrentPage = page;
    if (auto* list = qobject_cast<TfmListPage*>(page))
        connect(list, &TfmListPage::StatusMessage, this, &TfmMain_TY::ShowPageMessage, Qt::UniqueConnection);
}

void TfmMain_TY::ShowHomeCommand(int) {
    ClosePage();
    ShowHomePage();
}

void TfmMain_TY::ExitCommand(int) {
    ClosePage();
    close();
}

void TfmMain_TY::JournalPageCommand(int code) {
    // One journal page serves every account kind: moving between kinds reloads it.
    auto* journal = qobject_cast<Tfmjz*>(CurrentPage.data());
    if (journal) {
        // Opened anew: a delete or import made before is not undone from another account's list.
        journal->ForgetLastUndo();
        journal->show();
        journal->LoadJournal(code, jmAll, cw::Clock::now());
        journal->setWindowTitle(m_commandText);
        return;
    }
    ClosePage();
    journal = new Tfmjz(this);
    // Queued: the journal page goes when the search page comes, so not from its own handler.
    connect(journal, &Tfmjz::SearchEverywhere, this, &TfmMain_TY::SearchFor, Qt::QueuedConnection);
    DockPage(journal);
    journal->LoadJournal(code, jmAll, cw::Clock::now());
    journal->setWindowTitle(m_commandText);
    journal->show();
}

void TfmMain_TY::AllAccountsChartCommand(int) {
    ClosePage();
    auto* page = new TfmimgTab(this);
    CurrentPage = page;
    page->AddTitleLine(QStringLiteral("我的帐户"));
    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kPie, TfmimgTab::kBothSides);
    page->btn2->setVisible(true);
    DockPage(page);
    page->show();
}

void TfmMain_TY::WebPageCommand(int code) {
    ClosePage();
    ShowHomePage();
    wbClientWeb->navigate(PageUrl(code, true));
}

void TfmMain_TY::EventPageCommand(int code) {
    ClosePage();
    ShowHomePage();
    auto* page = new TfmNote(this);
    page->PageCode = code;
    DockPage(page);
    page->show();
}

void TfmMain_TY::SearchCommand(int) {
    ClosePage();
    auto* page = new TfmSearch(this);
    // Queued: the search page goes when the journal page comes, so not from its own handler.
    connect(page, &TfmSearch::OpenEntry, this, &TfmMain_TY::OpenEntry, Qt::QueuedConnection);
    DockPage(page);
    page->show();
}

void TfmMain_TY::SearchFor(const QString& text) {
    RunCommand(kSearchCode, QStringLiteral("查找"));
    if (auto* search = qobject_cast<TfmSearch*>(CurrentPage.data()))
        search->edtText->setText(text);
}

void TfmMain_TY::ReportCommand(int) {
    ClosePage();
    auto* page = new TfmReport(this);
    connect(page, &TfmReport::OpenEntry, this, &TfmMain_TY::OpenEntry, Qt::QueuedConnection);
    DockPage(page);
    page->show();
}

void TfmMain_TY::TransferCommand(int) {
    // The transfer is written from a journal page, which shows it and can take it back; without
    // one open, the cash page is the page of the usual move.
    if (!qobject_cast<Tfmjz*>(CurrentPage.data())) {
        m_commandText = AccountNames(fmdm->SysConn).name(11);
        JournalPageCommand(11);
    }
    if (auto* journal = qobject_cast<Tfmjz*>(CurrentPage.data()))
        journal->NewTransfer();
}

void TfmMain_TY::OpenEntry(int code, qint64 id) {
    m_commandText = AccountNames(fmdm->SysConn).name(code);
    if (code >= 51 && code <= 59) {
        EventPageCommand(code);
        return;
    }
    JournalPageCommand(code);
    auto* journal = qobject_cast<Tfmjz*>(CurrentPage.data());
    if (!journal || !journal->qry2->isOpen())
        return;
    if (const int row = journal->qry2->rowOfId(id); row >= 0)
        (void)journal->qry2->moveTo(row);
}

void TfmMain_TY::UpgradeCommand(int) {
    const QString path = AppFolder() + cw::AppPaths::localPath(QStringLiteral("download\\down.exe"));
    if (!QFileInfo(path).isFile()) {
        MsgInfo(QStringLiteral("升级文件丢失,不能升级!"), 0);
        return;
    }
    if (!MsgAsk(QStringLiteral("为了能完成升级,请在升级之前请关闭本程序"), 0))
        return;
    // The person may keep the program running; the updater ends it before replacing its file.
    close();
    QCoreApplication::processEvents();
    if (!QProcess::startDetached(path, QStringList()))
        MsgInfo(QStringLiteral("升级文件执行失败,不能升级!"), 0);
}

void TfmMain_TY::AboutCommand(int) {
    MsgInfo(QGuiApplication::applicationDisplayName() + QChar(13) + QStringLiteral("ver1.0"), 0,
            QStringLiteral("关于"), this);
}

void TfmMain_TY::WebPageKeepingPageCommand(int code) {
    wbClientWeb->navigate(PageUrl(code, true));
}

// A failed backup or restore keeps its dialog open with the file still chosen, saying why, so
// that the person can try again or choose another file.
FileStepOutcome TfmMain_TY::FileStepOf(const cw::Status& done) const {
    // Without the book the program is ending: the dialog closes too.
    if (done || m_databaseLost)
        return FileStepOutcome::done();
    return FileStepOutcome::failed(done.message());
}

void TfmMain_TY::BackupCommand(int) {
    ClosePage();
    ShowHomePage();
    const auto dialog = std::make_unique<TfmDataBak>(this);
    dialog->SetFileStep([this, backup = dialog.get()] {
        const QString target = backup->FileName();
        if (QFileInfo::exists(target) &&
            !MsgAskDefaultNo(QStringLiteral("目标文件[%1]已经存在，是否要覆盖?").arg(target), 0, QString(),
                             backup))
            return FileStepOutcome::stopped();
        const QString live = fmdm->SysConn->databasePath();
        return FileStepOf(RunWithDatabaseClosed([&] { return cw::data::DatabaseFile::backup(live, target); },
                                                QStringLiteral("数据备份成功！"),
                                                QStringLiteral("数据备份失败！")));
    });
    dialog->exec();
}

void TfmMain_TY::RestoreCommand(int) {
    ClosePage();
    ShowHomePage();
    const auto dialog = std::make_unique<TfmDataHF>(this);
    dialog->SetFileStep([this, restore = dialog.get()] { return RestoreFrom(restore->FileName()); });
    dialog->exec();
}

FileStepOutcome TfmMain_TY::RestoreFrom(const QString& source) {
    // The chosen file replaces the live one only once it has proved to be a sound database of
    // this program; anything else leaves the live file as it is. The question comes only for a
    // file that can replace it.
    const QString failed = QStringLiteral("数据恢复失败！");
    if (const cw::Status sound = cw::data::DatabaseFile::validate(source, ProgramSchema()); !sound) {
        MsgInfo(failed + QChar(13) + sound.message(), 0);
        return FileStepOf(sound);
    }
    if (!MsgAskDefaultNo(RestoreBook::Question(source), 0, QString(), this))
        return FileStepOutcome::stopped();
    const QString live = fmdm->SysConn->databasePath();
    fmdm->SysConn->close();
    // The book being replaced is kept first: without its copy nothing is replaced.
    QString kept;
    cw::Status status = RestoreBook::KeepCurrentBook(live, &kept);
    if (!status) {
        status = cw::Status::error(QStringLiteral("当前帐本的副本无法保存：") + status.message());
        MsgInfo(failed + QChar(13) + status.message(), 0);
    } else if ((status = cw::data::DatabaseFile::restore(source, live, ProgramSchema()))) {
        MsgInfo(RestoreBook::RestoredMessage(kept), 0);
    } else {
        MsgInfo(failed + QChar(13) + status.message(), 0);
    }
    ReopenDatabase();
    return FileStepOf(status);
}

void TfmMain_TY::CompactCommand(int) {
    ClosePage();
    ShowHomePage();
    const QString live = fmdm->SysConn->databasePath();
    // The outcome has been told; there is no dialog to keep open.
    (void)RunWithDatabaseClosed([&] { return CompactDb(live); }, QStringLiteral("数据压缩成功！"),
                                QStringLiteral("数据压缩失败！"));
}

void TfmMain_TY::PasswordCommand(int) {
    const auto dialog = std::make_unique<TfmSetPass>(this);
    dialog->exec();
}

void TfmMain_TY::CategoriesCommand(int) {
    cw::categories::CategoryWindow window(fmdm->SysConn, this);
    window.exec();
    if (auto* journal = qobject_cast<Tfmjz*>(CurrentPage.data()); journal && window.changed())
        journal->CategoriesChanged();
}

void TfmMain_TY::CategoryRulesCommand(int) {
    cw::categories::RuleWindow window(fmdm->SysConn, this);
    window.exec();
}

cw::Status TfmMain_TY::RunWithDatabaseClosed(const std::function<cw::Status()>& operation,
                                             const QString& succeeded, const QString& failed) {
    fmdm->SysConn->close();
    // The outcome keeps its usual first line; a failure says why below it.
    const cw::Status done = operation();
    MsgInfo(done ? succeeded : failed + QChar(13) + done.message(), 0);
    ReopenDatabase();
    return done;
}

void TfmMain_TY::ReopenDatabase() {
    const cw::Status opened = fmdm->OpenDatabase();
    if (opened)
        return;
    MsgInfo(QStringLiteral("数据库无法重新打开，程序将退出。\r") + opened.message(), 2);
    m_databaseLost = true;
    close();
    QCoreApplication::exit(1);
}
