#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace cw::BoxPlacement {

// The window the person is looking at, for a box that `owner` asks for: the owner's window when
// it is on screen, else the active window, else the active modal window, else the last visible
// top-level window other than `box`; none when no window is on screen (the box then goes to the
// middle of the primary screen).
QWidget* windowInView(const QWidget* owner, const QWidget* box);

// The top-left corner of a `size` box centred on `over`, moved the least that keeps it whole
// inside `available` (its title bar included, so that it can still be read and dragged).
QPoint centred(const QRect& over, const QSize& size, const QRect& available);

// Moves `box`, a top-level window of its final size that is about to show, to the middle of the
// window the person is looking at (windowInView), whole on that window's screen.
void centre(QWidget* box, const QWidget* owner);

} // namespace cw::BoxPlacement
