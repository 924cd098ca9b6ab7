#pragma once

#include <QAbstractButton>

namespace cw {

// The clickable strip at the top of a navigation group: its caption and an arrow that shows
// whether the group is open. Checked means open; a click by mouse or keyboard toggles it.
class NavBarHeader final : public QAbstractButton {
    Q_OBJECT
public:
    explicit NavBarHeader(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cw
