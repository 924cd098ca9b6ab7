#include "main/lists/uListPage.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/lists/ListImages.h"
#include "main/lists/uChoseDate.h"
#include "platform/data/DataSource.h"
#include "platform/data/SavedRow.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Room for the drop-down arrow beside the 显示 button's caption.
constexpr int kMenuArrowWidth = 14;

} // namespace

const QString TfmListPage::kDeletedMessage = QStringLiteral("已删除 1 条记录，按 Ctrl+Z 撤销");

TfmListPage::TfmListPage(QWidget* parent, const ToolBarSpec& toolBar) : QWidget(parent), TfmBase(this) {
    // A page is docked into a panel of the main window: no frame of its own, filling the panel.
    setWindowFlags(Qt::Widget);
    // Docked over the client web pane, the page must hide it entirely.
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QList<QIcon> images = ListImages();

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_row->addLayout(m_column, 1);

    auto makeAction = [&](const char* name, const QString& caption, int picture) {
        auto* action = new QAction(images.value(picture), caption, this);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    aAdd = makeAction("aAdd", QStringLiteral("添加"), 0);
    aAedit = makeAction("aAedit", QStringLiteral("修改"), 1);
    aAPost = makeAction("aAPost", QStringLiteral("保存"), 2);
    aAcancel = makeAction("aAcancel", QStringLiteral("取消"), 3);
    aADel = makeAction("aADel", QStringLiteral("删除"), 4);
    // Keys for people who work without a mouse; they act wherever the focus is on the page.
    const std::pair<QAction*, QKeySequence> keys[] = {{aAdd, QKeySequence(Qt::CTRL | Qt::Key_N)},
                                                      {aAedit, QKeySequence(Qt::CTRL | Qt::Key_E)},
                                                      {aAPost, QKeySequence(Qt::CTRL | Qt::Key_S)},
                                                      {aAcancel, QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                                      {aADel, QKeySequence(Qt::CTRL | Qt::Key_D)}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(action->text() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        addAction(action);
    }

    tlb1 = new QToolBar(this);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setIconSize(QSize(16, 16));
    tlb1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlb1->setMovable(false);
    tlb1->setFloatable(false);
    // Flat tool buttons draw no focus frame of their own; the keyboard's place must show.
    tlb1->setStyleSheet(QStringLiteral("QToolButton:focus { border: 1px solid #3c7fd0; border-radius: 2px; "
                                       "background: #dce8f8; }"));
    btnAdd = AddToolButton(aAdd, toolBar.buttonNames[0], toolBar.buttonWidth);
    btnEdit = AddToolButton(aAedit, toolBar.buttonNames[1], toolBar.buttonWidth);
    tlb1->addSeparator();
    btnPost = AddToolButton(aAPost, toolBar.buttonNames[2], toolBar.buttonWidth);
    btnCancel = AddToolButton(aAcancel, toolBar.buttonNames[3], toolBar.buttonWidth);
    tlb1->addSeparator();
    btnDel = AddToolButton(aADel, toolBar.buttonNames[4], toolBar.buttonWidth);
    tlb1->addSeparator();

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    btnShow = new QToolButton(tlb1);
    btnShow->setObjectName(QLatin1String(toolBar.buttonNames[5]));
    btnShow->setText(toolBar.displayCaption);
    btnShow->setIcon(images.value(5));
    btnShow->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnShow->setMenu(pm1);
    btnShow->setPopupMode(QToolButton::MenuButtonPopup);
    btnShow->setFixedWidth(toolBar.buttonWidth + kMenuArrowWidth);
    btnShow->setAccessibleName(toolBar.displayCaption);
    tlb1->addWidget(btnShow);
    m_column->addWidget(tlb1);

    ds1 = new cw::data::DataSource(this);
    ds1->setObjectName(QStringLiteral("ds1"));
    DbGrd = new cw::DataGrid(this);
    DbGrd->setObjectName(QStringLiteral("DbGrd"));
    DbGrd->setDataSource(ds1);
    m_column->addWidget(DbGrd, 1);

    Connect(aAdd, &TfmListPage::aAddExecute);
    Connect(aAedit, &TfmListPage::aAeditExecute);
    Connect(aAPost, &TfmListPage::aAPostExecute);
    // One action owns Ctrl+Z, so that the key never meets two shortcuts (Qt would then run
    // neither): it cancels while a row is pending and undoes the last delete otherwise. The 取消
    // button itself is disabled while browsing, so only the key reaches the undo.
    Connect(aAcancel, &TfmListPage::CancelOrUndo);
    Connect(aADel, &TfmListPage::aADelExecute);
    connect(DbGrd, &cw::DataGrid::gridDoubleClicked, this, cw::guarded(this, [this] { aAeditExecute(); }));
    connect(DbGrd, &cw::DataGrid::exited, this, cw::guarded(this, [this] { DbGrdExit(); }));
    connect(DbGrd, &cw::DataGrid::refused, this, &TfmListPage::ReportFailure);
    connect(ds1, &cw::data::DataSource::stateChanged, this, cw::guarded(this, [this] { ds1StateChange(); }));
    ds1StateChange();
}

TfmListPage::~TfmListPage() = default;

QToolButton* TfmListPage::AddToolButton(QAction* action, const char* name, int width) {
    auto* button = new QToolButton(tlb1);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedWidth(width);
    tlb1->addWidget(button);
    return button;
}

void TfmListPage::Connect(QAction* action, void (TfmListPage::*handler)()) {
    connect(action, &QAction::triggered, this, cw::guarded(this, [this, handler] { (this->*handler)(); }));
}

QAction* TfmListPage::AddDisplayAction(const char* name, const QString& caption, int picture,
                                       std::function<void()> handler) {
    auto* action = new QAction(ListImages().value(picture), caption, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, cw::guarded(this, std::move(handler)));
    pm1->addAction(action);
    return action;
}

void TfmListPage::SetListQuery(cw::data::Query* query) {
    m_query = query;
    ds1->setDataSet(query);
    ds1StateChange();
    // Any other change makes the remembered delete the last change no more. The delete itself
    // remembers its row only after the query has reported it.
    connect(query, &cw::data::Query::afterPost, this, &TfmListPage::ForgetLastUndo);
    connect(query, &cw::data::Query::afterDelete, this, &TfmListPage::ForgetLastUndo);
    connect(query, &cw::data::Query::stateChanged, this, [this] {
        if (IsPending())
            ForgetLastUndo();
    });
}

bool TfmListPage::IsBrowsing() const {
    return m_query && m_query->state() == cw::data::DataSetState::Browse;
}

bool TfmListPage::IsPending() const {
    if (!m_query)
        return false;
    const cw::data::DataSetState state = m_query->state();
    return state == cw::data::DataSetState::Edit || state == cw::data::DataSetState::Insert;
}

void TfmListPage::LoadList(std::function<QString()> statement) {
    m_listStatement = std::move(statement);
    ReloadList();
}

void TfmListPage::ReloadList() {
    if (!m_listStatement)
        return;
    // A failing list is told once, over the page; the closed list has nothing to set up.
    if (const QString sql = m_listStatement(); !sql.isEmpty() && !TellRefusal(ExecSql(m_query, sql), this))
        return;
    ListLoaded();
    SetupGrid(PageCode, DbGrd);
    ShowNewestRows();
}

std::optional<QDateTime> TfmListPage::ChooseDate() {
    TfmChooseDate chooser(this);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenDate();
}

void TfmListPage::ShowNewestRows() {
    if (!m_query || !m_query->isOpen() || m_query->isEmpty())
        return;
    ReportFailure(m_query->last());
    DbGrd->scrollToBottom();
}

bool TfmListPage::PostPending() {
    if (!IsPending())
        return true;
    const cw::Status status = m_query->post();
    if (!status)
        ReportFailure(status);
    return status.isOk();
}

void TfmListPage::CancelPending() {
    if (IsPending())
        m_query->cancel();
}

void TfmListPage::ReportFailure(const cw::Status& status) {
    TellRefusal(status, this);
}

void TfmListPage::aAddExecute() {
    EditInDialog(&cw::data::Query::append);
}

void TfmListPage::aAeditExecute() {
    EditInDialog(&cw::data::Query::edit);
}

void TfmListPage::EditInDialog(cw::Status (cw::data::Query::*start)()) {
    if (!m_query || !m_query->isOpen())
        return;
    if (const cw::Status started = (m_query->*start)(); !started) {
        ReportFailure(started);
        return;
    }
    bool confirmed = false;
    const bool adding = m_query->state() == cw::data::DataSetState::Insert;
    if (const cw::Status written = ShowRowDialog(adding, &confirmed); !written) {
        ReportFailure(written);
        return;
    }
    if (confirmed)
        PostPending();
    else
        CancelPending();
}

void TfmListPage::aAPostExecute() {
    PostPending();
}

void TfmListPage::aAcancelExecute() {
    CancelPending();
}

void TfmListPage::aADelExecute() {
    if (!m_query || !m_query->isOpen() || m_query->isEmpty())
        return;
    if (!MsgAskDefaultNo(DeleteQuestion(), 0, QString(), this))
        return;
    // A row still being added is only dropped: nothing stored is deleted, nothing to undo.
    const bool stored = m_query->state() != cw::data::DataSetState::Insert;
    // Taken before the delete: the stored row, whatever an edit in progress had typed. Without a
    // copy the delete still happens; it only cannot be undone.
    cw::data::SavedRow row;
    if (stored)
        (void)cw::data::SavedRow::read(m_query->connection(), m_query->baseTable(),
                                       m_query->rowIdAt(m_query->recNo()), &row);
    const cw::Status removed = m_query->remove();
    ReportFailure(removed);
    if (!removed || !stored || row.isEmpty())
        return;
    const qint64 rowId = row.rowId();
    RememberUndo(
        kDeletedMessage,
        [connection = m_query->connection(), row = std::move(row)] { return row.restore(connection); },
        rowId);
}

void TfmListPage::RememberUndo(const QString& message, std::function<cw::Status()> undo, qint64 rowToShow,
                               const QString& undoneMessage) {
    m_lastUndo = {std::move(undo), rowToShow, undoneMessage};
    emit StatusMessage(message);
}

void TfmListPage::ForgetLastUndo() {
    if (!CanUndo())
        return;
    m_lastUndo = LastUndo();
    emit StatusMessage(QString());
}

void TfmListPage::CancelOrUndo() {
    if (!IsPending() && CanUndo())
        UndoLast();
    else
        aAcancelExecute();
}

void TfmListPage::UndoLast() {
    if (!CanUndo() || !m_query)
        return;
    const LastUndo last = m_lastUndo;
    ForgetLastUndo();
    if (const cw::Status undone = last.undo(); !undone) {
        ReportFailure(undone);
        return;
    }
    ReloadList();
    if (!last.undoneMessage.isEmpty())
        emit StatusMessage(last.undoneMessage);
    if (last.rowToShow < 0 || !m_query->isOpen())
        return;
    // A deleted row is back under its ID, so the list's own order puts it where it was.
    if (const int at = m_query->rowOfId(last.rowToShow); at >= 0)
        ReportFailure(m_query->moveTo(at));
}

void TfmListPage::DbGrdExit() {
    // Focus going to another window, such as a dialog the page opens over its pending row, is not
    // leaving the grid for another control of the page: posting then would store the row before
    // the dialog has decided about it.
    if (const QWidget* now = QApplication::focusWidget(); now && now->window() != window())
        return;
    PostPending();
}

bool TfmListPage::FormCloseQuery() {
    // A refused post is shown; the page still closes, as closing is never held up.
    PostPending();
    return true;
}

void TfmListPage::closeEvent(QCloseEvent* event) {
    cw::runGuarded(this, [this] { FormCloseQuery(); });
    event->accept();
}

void TfmListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A list loaded while the page was hidden was scrolled in a grid of no size yet.
    DbGrd->scrollTo(DbGrd->currentIndex());
    DbGrd->setFocus();
    // A page opened from a menu is shown while the menu still closes, and the menu then hands
    // the focus back to where it was: take it once the menu is gone.
    QTimer::singleShot(0, DbGrd, [grid = DbGrd] {
        if (grid->isVisible())
            grid->setFocus();
    });
}

void TfmListPage::ds1StateChange() {
    const bool browsing = IsBrowsing();
    // A button that loses its use keeps no keyboard focus: it goes back to the list, not on to
    // the next button (which might be 删除).
    for (QToolButton* button : {btnAdd, btnEdit, btnPost, btnCancel}) {
        const bool staysEnabled = (button == btnAdd || button == btnEdit) == browsing;
        if (button->hasFocus() && !staysEnabled)
            DbGrd->setFocus();
    }
    btnAdd->setEnabled(browsing);
    btnEdit->setEnabled(browsing);
    btnPost->setEnabled(!browsing);
    btnCancel->setEnabled(!browsing);
}
