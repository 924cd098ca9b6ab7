/*
 * A vertical header of fixed width kWidth, whose size hint comes from that width and its total
 * length, never from measured contents.
 */
#include "platform/datawidgets/DataGridRowHeader.h"

namespace cw {

DataGridRowHeader::DataGridRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setFixedWidth(kWidth);
}

QSize DataGridRowHeader::sizeHint() const {
    return QSize(kWidth, length());
}

} // namespace cw
