#include "platform/widgets/BoxPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace cw::BoxPlacement {

namespace {

bool onScreen(const QWidget* window) {
    return window && window->isVisible() && !window->isMinimized();
}

} // namespace

QWidget* windowInView(const QWidget* owner, const QWidget* box) {
    // A window that is not shown yet (a dialog about to open, a main window hidden behind its
    // password prompt) has no place on screen: a box centred on it would go to the corner.
    if (owner && onScreen(owner->window()))
        return owner->window();
    for (QWidget* candidate : {QApplication::activeWindow(), QApplication::activeModalWidget()}) {
        if (candidate && candidate != box && onScreen(candidate))
            return candidate;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* candidate = *it;
        const Qt::WindowType type = candidate->windowType();
        if (candidate != box && onScreen(candidate) && type != Qt::Popup && type != Qt::ToolTip)
            return candidate;
    }
    return nullptr;
}

QPoint centred(const QRect& over, const QSize& size, const QRect& available) {
    int x = over.x() + (over.width() - size.width()) / 2;
    int y = over.y() + (over.height() - size.height()) / 2;
    x = std::max(available.left(), std::min(x, available.right() + 1 - size.width()));
    y = std::max(available.top(), std::min(y, available.bottom() + 1 - size.height()));
    return {x, y};
}

void centre(QWidget* box, const QWidget* owner) {
    const QWidget* anchor = windowInView(owner, box);
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect over = anchor ? anchor->frameGeometry() : available;
    // The frame a window manager adds is not known before the box is first shown: allow for the
    // owner's, so that the title bar stays on the screen too.
    const QSize frame = anchor ? anchor->frameGeometry().size() - anchor->size() : QSize();
    const QPoint topLeft = centred(over, box->size() + frame, available);
    box->move(topLeft);
}

} // namespace cw::BoxPlacement
