#pragma once

namespace cw::import {

// Makes the preview grid (ImportGrid) known to assistive technology as a table whose tick cells
// are check boxes: their state says checkable and checked, and their toggle action ticks or
// unticks the row (the toolkit's own table cells would only select the cell). Children are laid
// out as the toolkit lays out a table view's (the header row and column first), so focus events
// the view sends name the right cell. Safe to call more than once.
void installImportGridAccessibility();

} // namespace cw::import
