#include "main/shell/WindowPlacement.h"

#include "main/app/GridStr.h"
#include "main/app/Refusal.h"
#include "main/app/Settings.h"
#include "main/app/uDm.h"
#include "main/journal/uJz.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/datawidgets/DataGridColumn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace WindowPlacement {

namespace {

const QString kGeometry = QStringLiteral("MainWindowGeometry");
const QString kMaximized = QStringLiteral("MainWindowMaximized");

// What the window puts beside a journal's columns besides its analysis bar: the navigation bar
// (134), and the grid's row indicator, scroll bar and frames with the window's own borders.
constexpr int kBesideColumns = 134 + 70;
// Tall enough for a screenful of rows under the banner and the tool bars.
constexpr int kDefaultHeight = 680;
// What must lie on a screen for a remembered place to be used: enough of the title bar to take
// hold of the window.
constexpr QSize kGrip{160, 40};

QString geometryText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

std::optional<QRect> geometryFrom(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect r(values[0], values[1], values[2], values[3]);
    if (r.width() < kMinimumSize.width() || r.height() < kMinimumSize.height())
        return std::nullopt;
    return r;
}

bool reachable(const QRect& r) {
    const QRect titleBar(r.topLeft(), QSize(r.width(), kGrip.height()));
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&titleBar](const QScreen* screen) {
        const QRect shared = screen->availableGeometry().intersected(titleBar);
        return shared.width() >= kGrip.width() && shared.height() >= kGrip.height() / 2;
    });
}

bool tableExists() {
    cw::data::Query query(fmdm->SysConn);
    query.setSql(QStringLiteral("select name from sqlite_master where type='table' and name='Setting'"));
    return query.open() && !query.isEmpty();
}

// Replaces the value of `name` when it differs from `value`. Quietly: a window's place is no
// data, and a book that cannot be written (read only) keeps the place it had.
void store(const QString& name, const QString& value) {
    if (Settings::value(name, QString()) != value)
        (void)Settings::setValue(name, value);
}

// Maximises its window once the window has been shown. A state given before the first showing is
// lost on X11: the web panes have the window's surface made anew for their drawing as it shows.
class MaximiseWhenShown final : public QObject {
public:
    explicit MaximiseWhenShown(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(
                0, window, [window] { window->setWindowState(window->windowState() | Qt::WindowMaximized); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

int JournalColumnsWidth() {
    cw::data::Query query(fmdm->SysConn);
    query.setSql(QStringLiteral("select GridStr from GridStr where ID between 11 and 15"));
    if (!query.open())
        return 0;
    int widest = 0;
    for (cw::Status moved = cw::Status::ok(); moved && !query.eof(); moved = query.next()) {
        // The configuration's own reading of the string, so that every rule of it counts.
        cw::DataGrid grid;
        ApplyGridStr(&grid, query.field(0)->asString());
        int width = 0;
        for (int i = 0; i < grid.columnCount(); ++i)
            width += grid.column(i)->width();
        widest = std::max(widest, width);
    }
    return widest;
}

QSize DefaultSize(int columnsWidth, const QRect& available) {
    const int width = columnsWidth + Tfmjz::AnalysisBarWidth() + kBesideColumns;
    const QSize wanted(std::max(kMinimumSize.width(), width), kDefaultHeight);
    return wanted.boundedTo(available.size()).expandedTo(kMinimumSize);
}

void Restore(QWidget* window) {
    window->setMinimumSize(kMinimumSize);
    if (tableExists()) {
        cw::Status refused;
        const std::optional<QRect> remembered = geometryFrom(Settings::value(kGeometry, QString(), &refused));
        if (remembered && reachable(*remembered)) {
            window->setGeometry(*remembered);
            if (Settings::value(kMaximized, QString(), &refused) == QLatin1String("1"))
                new MaximiseWhenShown(window);
            TellRefusal(refused, window);
            return;
        }
        TellRefusal(refused, window);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kMinimumSize);
    window->resize(DefaultSize(JournalColumnsWidth(), available));
    window->move(available.center() - window->rect().center());
}

void Remember(const QWidget* window) {
    if (!fmdm || !fmdm->SysConn->isOpen() || !tableExists())
        return;
    store(kGeometry, geometryText(window->normalGeometry()));
    store(kMaximized, window->isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace WindowPlacement
