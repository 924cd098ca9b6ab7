/*
 * Draws horizontal column titles, optionally split into stacked levels at each '|'; at every upper
 * level, adjacent visible sections with the same upper levels are painted as one spanning cell.
 * The level count of the tallest title is cached in m_levelCount. It is cleared to -1 when the
 * model's header data changes, the model resets, columns are inserted or removed, or multi-level
 * mode is toggled. sectionSizeFromContents multiplies the one-line height by that count, so the
 * header grows with its levels. paintSection paints each upper level across its span, then lets
 * the last level fill the remaining height.
 */
#include "platform/datawidgets/DataGridHeader.h"

#include <QPainter>

namespace cw {

DataGridHeader::DataGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A set minimum is also one the header need not measure again for every section.
    setMinimumSectionSize(1);
}

// Setting the same model again returns here, so its connections are neither dropped nor
// duplicated.
void DataGridHeader::setModel(QAbstractItemModel* model) {
    if (model == this->model())
        return;
    // Links to the previous model are cut first, so its signals can no longer clear this header's
    // cache.
    for (const auto& link : m_modelLinks)
        disconnect(link);
    m_modelLinks.clear();
    m_levelCount = -1;
    QHeaderView::setModel(model);
    if (!model)
        return;
    // Each of these changes can alter a title or the number of columns, so the cached count is
    // marked stale and measured again on the next levelCount call.
    const auto forget = [this] { m_levelCount = -1; };
    m_modelLinks << connect(model, &QAbstractItemModel::headerDataChanged, this, forget);
    m_modelLinks << connect(model, &QAbstractItemModel::modelReset, this, forget);
    m_modelLinks << connect(model, &QAbstractItemModel::columnsInserted, this, forget);
    m_modelLinks << connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
}

void DataGridHeader::setMultiLevel(bool on) {
    if (m_multiLevel == on)
        return;
    m_multiLevel = on;
    m_levelCount = -1;
    // The height follows the number of levels: measure the titles again.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    // geometriesChanged tells the owning view to lay out its viewport again for the new header
    // height.
    updateGeometry();
    emit geometriesChanged();
    viewport()->update();
}

QStringList DataGridHeader::levels(int logicalIndex) const {
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // "Sales|Q1" gives two levels, and an empty piece, as in "A||B", still counts as a level.
    return m_multiLevel ? title.split(QLatin1Char('|')) : QStringList{title};
}

int DataGridHeader::levelCount() const {
    // Only a positive value counts as measured; -1 means stale.
    if (m_levelCount > 0)
        return m_levelCount;
    // Starts at 1, so a header with no sections still has one line. Titles "A|B|C" and "D" give 3.
    int tallest = 1;
    if (m_multiLevel) {
        for (int i = 0; i < count(); ++i)
            tallest = std::max(tallest, int(levels(i).size()));
    }
    m_levelCount = tallest;
    return tallest;
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const {
    // A one-line height of 20 with three levels gives 60.
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Each level is as tall as a title of one line.
    size.setHeight(size.height() * levelCount());
    return size;
}

bool DataGridHeader::sharesUpperLevels(int logicalIndex, const QStringList& path, int level) const {
    // Invalid and hidden sections never join a span, so a span stops at a hidden column.
    if (logicalIndex < 0 || isSectionHidden(logicalIndex))
        return false;
    const QStringList other = levels(logicalIndex);
    // The other title needs a level below `level`. For level 0 and path "A|B", a title "A" has one
    // level and does not merge, because its own last level fills the rest of the height.
    if (other.size() <= level + 1)
        return false;
    for (int l = 0; l <= level; ++l) {
        if (other.at(l) != path.at(l))
            return false;
    }
    return true;
}

void DataGridHeader::paintCell(QPainter* painter, const QRect& rect, int logicalIndex, const QString& text,
                               Qt::Alignment alignment) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = text;
    option.textAlignment = alignment;
    option.position = QStyleOptionHeader::Middle;
    // A spanning cell is painted by each section under it; hover or press states would differ.
    option.state = (option.state & ~(QStyle::State_MouseOver | QStyle::State_Sunken)) | QStyle::State_Raised;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QStringList path = levels(logicalIndex);
    const Qt::Alignment alignment = defaultAlignment();
    if (!m_multiLevel) {
        paintCell(painter, rect, logicalIndex, path.constFirst(), alignment);
        return;
    }
    // Integer division: a height of 61 over 3 levels gives 20, and the spare pixel goes to the
    // last cell, which reaches rect.bottom().
    const int lineHeight = rect.height() / levelCount();
    int top = rect.top();
    // Only the upper levels span. For "A|B|C", levels 0 and 1 are spanned and "C" is painted below
    // them.
    for (int level = 0; level + 1 < path.size(); ++level) {
        int first = visualIndex(logicalIndex);
        int last = first;
        // Walks outward in visual order while neighbours share levels 0..level, so a span is
        // always contiguous on screen.
        while (first > 0 && sharesUpperLevels(this->logicalIndex(first - 1), path, level))
            --first;
        while (last + 1 < count() && sharesUpperLevels(this->logicalIndex(last + 1), path, level))
            ++last;
        // Each section under a span paints the whole span's rectangle with the same text, so the
        // pieces line up.
        const int left = sectionViewportPosition(this->logicalIndex(first));
        const int right =
            sectionViewportPosition(this->logicalIndex(last)) + sectionSize(this->logicalIndex(last));
        paintCell(painter, QRect(left, top, right - left, lineHeight), logicalIndex, path.at(level),
                  alignment);
        top += lineHeight;
    }
    // A title with fewer levels than levelCount gets a taller last cell. "D" among three-level
    // titles fills the whole height.
    paintCell(painter, QRect(rect.left(), top, rect.width(), rect.bottom() - top + 1), logicalIndex,
              path.constLast(), alignment);
}

} // namespace cw
