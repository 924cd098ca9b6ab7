/*
 * Registers an accessibility factory that Qt asks by class name for each object. It wraps headers
 * and entries in NavBarButtonAccessible, which takes its name from accessibleName or the caption
 * and reads a header's open state from its checked flag. Only headers and links offer a press
 * action. installNavBarAccessibility registers the factory through a function-local static, so the
 * registration runs once.
 */
#include "platform/widgets/NavBarAccessible.h"

#include "platform/widgets/NavBarHeader.h"
#include "platform/widgets/NavBarItem.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace cw {

namespace {

// A header or an entry as seen by assistive technology. Plain text lines have no action.
class NavBarButtonAccessible final : public QAccessibleWidget {
public:
    // pressable decides whether the press action is offered; it is false for plain text lines.
    NavBarButtonAccessible(QAbstractButton* button, QAccessible::Role role, bool pressable)
        : QAccessibleWidget(button, role), m_pressable(pressable) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // An explicit accessible name wins; otherwise the visible caption is used.
            return name.isEmpty() ? button()->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Only headers are expandable; checked means the group is open.
        if (qobject_cast<NavBarHeader*>(widget())) {
            s.expandable = true;
            s.expanded = button()->isChecked();
            s.collapsed = !button()->isChecked();
        }
        if (button()->isDown())
            s.pressed = true;
        return s;
    }

    QStringList actionNames() const override {
        if (!m_pressable)
            return QAccessibleWidget::actionNames();
        // Press is put ahead of the inherited actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        // On a disabled widget the request falls through to the base class. click() on a header
        // toggles it and emits clicked, so its group raises activated() when that opens it.
        if (m_pressable && actionName == pressAction() && widget()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        // Space matches the key that presses a QAbstractButton.
        if (m_pressable && actionName == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    // The factory builds this only for NavBarHeader and NavBarItem, both QAbstractButtons.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    bool m_pressable;
};

QAccessibleInterface* navBarFactory(const QString& className, QObject* object) {
    // The metaobject class name includes the namespace, so the strings must include it too.
    if (className == QLatin1String("cw::NavBarHeader")) {
        if (auto* header = qobject_cast<NavBarHeader*>(object))
            return new NavBarButtonAccessible(header, QAccessible::PushButton, true);
    } else if (className == QLatin1String("cw::NavBarItem")) {
        if (auto* item = qobject_cast<NavBarItem*>(object))
            return item->isLink() ? new NavBarButtonAccessible(item, QAccessible::PushButton, true)
                                  : new NavBarButtonAccessible(item, QAccessible::StaticText, false);
    }
    // Null lets Qt try its other factories for every other class.
    return nullptr;
}

} // namespace

void installNavBarAccessibility() {
    // A function-local static is initialised once, even with concurrent callers.
    static const bool installed = [] {
        QAccessible::installFactory(navBarFactory);
        return true;
    }();
    (void)installed;
}

} // namespace cw
