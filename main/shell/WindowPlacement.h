#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the main window opens: where the person left it (its normal size and position and
// whether it was maximised, kept in the Setting table as MainWindowGeometry "x,y,width,height"
// and MainWindowMaximized "1" or "0"), or else at its default size in the middle of the screen.
namespace WindowPlacement {

// The smallest size the window allows: its banner's title and its pages still fit.
inline constexpr QSize kMinimumSize{800, 560};

// The total width of the columns of the widest journal (codes 11 to 15, as their GridStr rows
// configure them); 0 when they cannot be read.
int JournalColumnsWidth();

// The default size: wide enough for `columnsWidth` of journal columns beside the navigation
// and analysis bars (Tfmjz::AnalysisBarWidth), within `available` and never below kMinimumSize.
QSize DefaultSize(int columnsWidth, const QRect& available);

// Places `window`, a main window not shown yet: as remembered, when that place still lies on a
// screen with room for its title bar; else at the default size, centred on the primary screen.
// A remembered maximised window is maximised as soon as it has first been shown, its remembered
// place being the normal one to go back to.
void Restore(QWidget* window);

// Remembers the window's normal geometry and whether it is maximised. Writes only what changed,
// so that a book left unchanged otherwise is not changed by the close either; a database without
// the Setting table, or one that refuses the write, keeps nothing, quietly.
void Remember(const QWidget* window);

} // namespace WindowPlacement
