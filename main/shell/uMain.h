#pragma once

#include "main/app/uBase.h"
#include "platform/core/InstanceRegistry.h"
#include "platform/core/Status.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QMenuBar;
class QShortcut;
class QStackedLayout;
class QStatusBar;
struct FileStepOutcome;
class QToolBar;

namespace cw {
class NavBar;
class WebPane;
} // namespace cw

// The application's main window: navigation bar, menu and tool bar built from ToolsList, a
// banner pane, a client pane over which one page form at a time is docked, and a status bar.
// Every navigation item hands its code and caption to RunCommand. Running copies are listed
// under kInstanceName in the instance registry, which the updater reads, until their window
// closes.
class TfmMain_TY final : public QMainWindow, public TfmBase {
    Q_OBJECT
public:
    static constexpr char kInstanceName[] = "TfmMain_TY";

    // Builds the bar, the menu and the tool bar (FormCreate). When a navigation statement fails
    // the window has shown the error and asks itself to close once events are processed.
    explicit TfmMain_TY(QWidget* parent = nullptr);
    ~TfmMain_TY() override;
    // False when a navigation statement failed: the window has nothing to offer, and the program
    // start ends there instead of showing it.
    bool Built() const { return m_built; }

    // Runs the command of `code` (a ToolsList iType); `text` is the chosen item's caption and
    // shows in the status bar. Errors that no step handles are shown and swallowed.
    void RunCommand(int code, const QString& text);
    // Frees the docked page form, if any.
    void ClosePage();
    // Shows the home page in the client pane unless it already shows it.
    void ShowHomePage();
    // Makes `page` the docked page form over the client pane (freeing the previous one), owned
    // by this window. A page that hides itself uncovers the client pane.
    void DockPage(QWidget* page);

    // Navigation codes of the book's analysis: the income and spending report, the search over
    // every journal (also Ctrl+Shift+F), and a transfer between two of the person's accounts.
    static constexpr int kReportCode = 17;
    static constexpr int kSearchCode = 18;
    static constexpr int kTransferCode = 10;

    // Shows the journal page of `code` with the entry `id` as its current row.
    void OpenEntry(int code, qint64 id);
    // Opens 查找 looking for `text` in every account.
    void SearchFor(const QString& text);

    QString StatusText(int panel) const;
    // A docked page's message in the status bar's second panel; empty text takes it back, but
    // only while the panel still shows it.
    void ShowPageMessage(const QString& text);

    // Controls, by their design names.
    QWidget* clbr1;
    QToolBar* tlb1;
    cw::NavBar* mpr;
    QMenuBar* mm1;
    QWidget* pnlPnRight;
    QWidget* pnl1;
    cw::WebPane* wbTopWeb;
    QWidget* pnl2;
    cw::WebPane* wbClientWeb;
    QStatusBar* stat1;
    QList<QIcon> il1;

    // The docked page form (journal, chart or event page), or none.
    QPointer<QWidget> CurrentPage;
    // Characters typed into the window since the last Enter, for the access word.
    QString TypedKeys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void FormCreate();
    bool BuildNavigation();
    bool BuildToolBar();
    void FormShow() override;
    void FormKeyPress(QChar key);
    bool FormCloseQuery();
    void OnNavItem(QObject* sender);
    void HelpKeyPressed();
    void wbClientWebBeforeNavigate2(const QString& address);
    void wbClientWebDocumentComplete(const QString& address);
    void SetStatusText(int panel, const QString& text);
    QString AccessWord();

    // Commands of RunCommand, by code (uMainCommands.cpp); the help command is a web page command.
    struct Command;
    static const Command* FindCommand(int code);
    void ShowHomeCommand(int code);
    void ExitCommand(int code);
    void JournalPageCommand(int code);
    void AllAccountsChartCommand(int code);
    void WebPageCommand(int code);
    void EventPageCommand(int code);
    void SearchCommand(int code);
    void ReportCommand(int code);
    void TransferCommand(int code);
    void UpgradeCommand(int code);
    void AboutCommand(int code);
    void WebPageKeepingPageCommand(int code);
    void BackupCommand(int code);
    void RestoreCommand(int code);
    void CompactCommand(int code);
    void PasswordCommand(int code);
    // 分类管理 and 分类规则; a journal page shown reloads after them, its categories maybe renamed.
    void CategoriesCommand(int code);
    void CategoryRulesCommand(int code);
    // Runs a file operation on the database with the connection closed, tells its outcome (a
    // failure with its reason on a second line) and reopens the connection; returns the outcome.
    cw::Status RunWithDatabaseClosed(const std::function<cw::Status()>& operation, const QString& succeeded,
                                     const QString& failed);
    // What the backup or restore dialog does after a file operation that ended with `done`.
    FileStepOutcome FileStepOf(const cw::Status& done) const;
    // Replaces the book with the file at `source`, once it proved sound and the person agreed.
    FileStepOutcome RestoreFrom(const QString& source);
    // Opens the connection again after a file operation. Without it the program can do nothing:
    // a failure is told, and the program ends with exit code 1.
    void ReopenDatabase();

    // The caption of the command being run, for the page it opens.
    QString m_commandText;
    // The message a docked page put in the status bar, which it may take back.
    QString m_pageMessage;
    // The current operation, the client pane's load state (or a docked page's message), and why
    // a pane could not show its page.
    QLabel* m_statusPanels[3];
    QStackedLayout* m_pageStack;
    QShortcut* m_helpKey = nullptr;
    QShortcut* m_searchKey = nullptr;
    bool m_built = false;
    bool m_databaseLost = false; // the connection could not be reopened: end without asking
    std::optional<cw::InstanceRegistry> m_instance;
};

extern TfmMain_TY* fmMain_TY;
