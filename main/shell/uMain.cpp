#include "main/shell/uMain.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/Settings.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/events/uNoteTX.h"
#include "main/journal/EntryDialogOpen.h"
#include "main/shell/NavigationRows.h"
#include "main/shell/ToolImages.h"
#include "main/shell/ToolTips.h"
#include "main/shell/WindowPlacement.h"
#include "main/shell/uSetUp.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/web/WebPane.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/NavBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>

TfmMain_TY* fmMain_TY = nullptr;

namespace {

// The access word that opens the settings viewer when the database names no other
// (setting "AccessWord"). Fourteen characters, in the form of a host name.
const QLatin1String kDefaultAccessWord("setup.cashwren");

// Captions come from the database; a '&' in them is text, not a keyboard mnemonic.
// The navigation code of 操作帮助, which F1 runs.
constexpr int kHelpCode = 73;

QString menuText(const QString& caption) {
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}
QString captionOf(const QAction* action) {
    return action->text().replace(QLatin1String("&&"), QLatin1String("&"));
}

// A panel holding one web pane that fills it.
QWidget* webPanel(QWidget* parent, const char* name, cw::WebPane** pane) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    *pane = cw::WebPane::create(panel);
    layout->addWidget(*pane);
    return panel;
}

} // namespace

TfmMain_TY::TfmMain_TY(QWidget* parent) : QMainWindow(parent), TfmBase(this) {
    m_instance.emplace(QLatin1String(kInstanceName));
    BuildLayout();
    FormCreate();
    qApp->installEventFilter(this);
}

TfmMain_TY::~TfmMain_TY() {
    qApp->removeEventFilter(this);
    if (fmMain_TY == this)
        fmMain_TY = nullptr;
}

void TfmMain_TY::BuildLayout() {
    setObjectName(QStringLiteral("fmMain_TY"));
    setWindowTitle(QStringLiteral("Cashwren"));
    WindowPlacement::Restore(this);
    setFont(ProgramFont(14));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(185, 209, 234)); // the active caption's gradient colour
    setPalette(background);

    mm1 = menuBar();
    mm1->setObjectName(QStringLiteral("mm1"));

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    clbr1 = new QWidget(central);
    clbr1->setObjectName(QStringLiteral("clbr1"));
    clbr1->setMinimumHeight(43);
    auto* band = new QHBoxLayout(clbr1);
    band->setContentsMargins(2, 2, 2, 2);
    tlb1 = new QToolBar(clbr1);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setFont(ProgramFont(12));
    tlb1->setIconSize(QSize(24, 24));
    tlb1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlb1->setMovable(false);
    tlb1->setFloatable(false);
    band->addWidget(tlb1);
    band->addStretch(1);
    rows->addWidget(clbr1);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    rows->addLayout(body, 1);
    mpr = new cw::NavBar(central);
    mpr->setObjectName(QStringLiteral("mpr"));
    mpr->setFixedWidth(134);
    mpr->setBackground(QColor(123, 159, 233), QColor(100, 119, 214));
    mpr->setBorder(5);
    body->addWidget(mpr);

    pnlPnRight = new QWidget(central);
    pnlPnRight->setObjectName(QStringLiteral("pnlPnRight"));
    body->addWidget(pnlPnRight, 1);
    auto* right = new QVBoxLayout(pnlPnRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);

    pnl1 = webPanel(pnlPnRight, "pnl1", &wbTopWeb);
    wbTopWeb->setObjectName(QStringLiteral("wbTopWeb"));
    pnl1->setFixedHeight(104);
    right->addWidget(pnl1);

    // Page forms are stacked over the client pane; one that hides itself uncovers the pane.
    auto* pageArea = new QWidget(pnlPnRight);
    m_pageStack = new QStackedLayout(pageArea);
    m_pageStack->setStackingMode(QStackedLayout::StackAll);
    pnl2 = webPanel(pageArea, "pnl2", &wbClientWeb);
    wbClientWeb->setObjectName(QStringLiteral("wbClientWeb"));
    m_pageStack->addWidget(pnl2);
    right->addWidget(pageArea, 1);
    connect(wbClientWeb, &cw::WebPane::beforeNavigate, this, &TfmMain_TY::wbClientWebBeforeNavigate2);
    connect(wbClientWeb, &cw::WebPane::documentComplete, this, &TfmMain_TY::wbClientWebDocumentComplete);
    // Why a pane shows nothing has a panel of its own: the client pane's loads would overwrite
    // a banner's reason at once. The client pane's load state is void once it refused.
    connect(wbClientWeb, &cw::WebPane::refused, this, [this](const QString& reason) {
        SetStatusText(1, QString());
        SetStatusText(2, reason);
    });
    connect(wbTopWeb, &cw::WebPane::refused, this,
            [this](const QString& reason) { SetStatusText(2, reason); });

    stat1 = new QStatusBar(pnlPnRight);
    stat1->setObjectName(QStringLiteral("stat1"));
    for (int panel = 0; panel < 3; ++panel) {
        m_statusPanels[panel] = new QLabel(stat1);
        // Read out by its text, which changes with every command; the role goes in the description.
        m_statusPanels[panel]->setAccessibleDescription(QStringLiteral("状态栏"));
    }
    m_statusPanels[0]->setFixedWidth(200);
    m_statusPanels[1]->setMinimumWidth(50);
    stat1->addWidget(m_statusPanels[0]);
    stat1->addWidget(m_statusPanels[1], 1);
    stat1->addWidget(m_statusPanels[2]);
    right->addWidget(stat1);

    il1 = ToolImages();
}

void TfmMain_TY::FormCreate() {
    if (!BuildNavigation() || !BuildToolBar()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_built = true;
    m_helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    m_helpKey->setContext(Qt::ApplicationShortcut);
    connect(m_helpKey, &QShortcut::activated, this, &TfmMain_TY::HelpKeyPressed);
    // The grids keep Ctrl+F for their own find bar; this one searches the whole book.
    m_searchKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    m_searchKey->setContext(Qt::WindowShortcut);
    connect(m_searchKey, &QShortcut::activated, this,
            [this] { RunCommand(kSearchCode, QStringLiteral("查找")); });
}

bool TfmMain_TY::BuildNavigation() {
    QList<NavigationHeader> headers;
    cw::Status childrenRefused;
    if (!TellRefusal(ReadNavigation(qryBase1, qryBase2, &headers, &childrenRefused), this))
        return false;
    TellRefusal(childrenRefused, this);
    connect(mpr, &cw::NavBar::headerActivated, this, [this](cw::NavBarGroup* header) { OnNavItem(header); });
    connect(mpr, &cw::NavBar::itemClicked, this, [this](cw::NavBarItem* item) { OnNavItem(item); });
    const auto onAction = [this](QAction* action) { OnNavItem(action); };
    for (const NavigationHeader& row : headers) {
        const auto& [caption, tag] = row.header;
        cw::NavBarGroup* header = mpr->addHeader(caption, tag);
        header->setObjectName(QStringLiteral("header%1").arg(tag));
        // A menu title with entries opens its menu; choosing it runs nothing, so that looking
        // through the menus never leaves the page at hand. Without entries it is a command.
        QAction* top = nullptr;
        if (row.children.isEmpty()) {
            top = mm1->addAction(menuText(caption));
            connect(top, &QAction::triggered, this, [top, onAction] { onAction(top); });
        } else {
            QMenu* menu = mm1->addMenu(menuText(caption));
            top = menu->menuAction();
            for (const auto& [childCaption, childTag] : row.children) {
                header->addItem(childCaption, childTag);
                QAction* item = menu->addAction(menuText(childCaption));
                item->setData(childTag);
                if (childTag == kHelpCode) {
                    // Shown beside the entry only: the window's own F1 key runs the command, so
                    // that it waits while a dialog is open.
                    item->setShortcut(QKeySequence(Qt::Key_F1));
                    item->setShortcutContext(Qt::WidgetShortcut);
                }
                connect(item, &QAction::triggered, this, [item, onAction] { onAction(item); });
            }
        }
        top->setData(tag);
    }
    mpr->collapseAll();
    return true;
}

bool TfmMain_TY::BuildToolBar() {
    if (!TellRefusal(
            ExecSql(qryBase1, QStringLiteral("Select * from ToolsList Where isBtn>0 order by isBtn Desc")),
            this))
        return false;
    // Rows come largest isBtn first and each new button goes to the left end, so the bar reads
    // in ascending isBtn and the button at position k shows picture k.
    int image = qryBase1->rowCount() - 1;
    for (cw::Status moved = cw::Status::ok(); moved && !qryBase1->eof(); moved = qryBase1->next(), --image) {
        const QString caption = qryBase1->fieldByName(QStringLiteral("Caption")).asString();
        const int code = int(qryBase1->fieldByName(QStringLiteral("iType")).asInteger());
        auto* button = new QAction(menuText(caption), tlb1);
        button->setData(code);
        button->setToolTip(ToolTipFor(code, caption));
        if (image < il1.size())
            button->setIcon(il1[image]);
        const QList<QAction*> existing = tlb1->actions();
        tlb1->insertAction(existing.isEmpty() ? nullptr : existing.first(), button);
        tlb1->widgetForAction(button)->setMinimumSize(59, 30);
        connect(button, &QAction::triggered, this, [this, button] { OnNavItem(button); });
    }
    return true;
}

void TfmMain_TY::FormShow() {
    // Safe to run again when the window comes back: the panes return to their pages and the
    // day's events are reminded of anew; nothing is written.
    // A failing page lookup has shown its error; the client page would only show it again.
    bool failed = false;
    const QString banner = PageUrl(2, false, &failed);
    if (!failed) {
        wbTopWeb->navigate(banner);
        wbClientWeb->navigate(PageUrl(3, false));
    }
    const QString today = cw::DateText::format(cw::Clock::today());
    const QString sql =
        QStringLiteral(" Select ID,Caption,Memo,WriteDate,NoteDate from Jz where iType=51 and  NoteDate=#%1#")
            .arg(today);
    if (TellRefusal(ExecSql(fmdm->qry1, sql), this) && !fmdm->qry1->isEmpty() && fmNoteTx)
        fmNoteTx->ShowReminder();
}

bool TfmMain_TY::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the window sees what is typed into any of its controls before the control
    // does, once per key (the event is seen again as it travels up to the parents), and never
    // takes it away from the control.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::InputMethod) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (widget == first && widget->window() == this) {
            if (type == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    cw::runGuarded(this, [this] { FormKeyPress(QChar(13)); });
                else
                    for (const QChar c : key->text())
                        FormKeyPress(c);
            } else {
                for (const QChar c : static_cast<QInputMethodEvent*>(event)->commitString())
                    FormKeyPress(c);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QString TfmMain_TY::AccessWord() {
    cw::Status refused;
    const QString stored =
        Settings::value(QStringLiteral("AccessWord"), kDefaultAccessWord, &refused).trimmed();
    TellRefusal(refused, this);
    // An empty word would open the viewer at every Enter.
    return stored.isEmpty() ? QString(kDefaultAccessWord) : stored;
}

void TfmMain_TY::FormKeyPress(QChar key) {
    if (key != QChar(13)) {
        TypedKeys += key;
        return;
    }
    const bool matched = TypedKeys.compare(AccessWord(), Qt::CaseInsensitive) == 0;
    TypedKeys.clear();
    if (matched) {
        const std::unique_ptr<TfmSetup> setup = std::make_unique<TfmSetup>(this);
        setup->exec();
    }
}

void TfmMain_TY::closeEvent(QCloseEvent* event) {
    if (!m_databaseLost && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program is leaving, however long its end takes: the updater that the upgrade command
    // starts next must not take it for a copy the person kept open.
    m_instance.reset();
    WindowPlacement::Remember(this);
    if (m_helpKey)
        m_helpKey->setEnabled(false);
    // The main window's close ends the program, even while the reminder window is still up.
    QCoreApplication::quit();
}

bool TfmMain_TY::FormCloseQuery() {
    return MsgAsk(QStringLiteral("确定要退出系统吗？"), 0, QString(), this);
}

void TfmMain_TY::OnNavItem(QObject* sender) {
    if (auto* header = qobject_cast<cw::NavBarGroup*>(sender))
        RunCommand(header->tag(), header->caption());
    else if (auto* item = qobject_cast<cw::NavBarItem*>(sender))
        RunCommand(item->tag(), item->caption());
    else if (auto* action = qobject_cast<QAction*>(sender))
        RunCommand(action->data().toInt(), captionOf(action));
}

void TfmMain_TY::HelpKeyPressed() {
    // A modal dialog may belong to the page form that the help command would free.
    if (EntryDialogOpen || QApplication::activeModalWidget())
        return;
    RunCommand(kHelpCode, QStringLiteral("操作帮助"));
}

void TfmMain_TY::wbClientWebBeforeNavigate2(const QString& address) {
    SetStatusText(1, QStringLiteral("将要连接到:%1，请稍等....").arg(address));
}

void TfmMain_TY::wbClientWebDocumentComplete(const QString& address) {
    SetStatusText(1, QStringLiteral("目前已连接到:%1").arg(address));
}

QString TfmMain_TY::StatusText(int panel) const {
    return m_statusPanels[panel]->text();
}

void TfmMain_TY::ShowPageMessage(const QString& text) {
    // Whatever came after the page's message (the web pane's address, say) stays.
    if (text.isEmpty() && StatusText(1) != m_pageMessage)
        return;
    m_pageMessage = text;
    SetStatusText(1, text);
}

void TfmMain_TY::SetStatusText(int panel, const QString& text) {
    m_statusPanels[panel]->setText(text);
}
