#pragma once

#include <QHeaderView>

namespace cw {

// The column titles of a DataGrid. With multi-level titles on, a "|" in a title splits it into
// levels from the top; adjacent columns whose upper levels are the same share one cell spanning
// them at that level, and a title with fewer levels than the tallest lets its last level fill the
// rest of the height. With multi-level titles off, a title is shown as it is written.
class DataGridHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit DataGridHeader(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setMultiLevel(bool on);
    bool isMultiLevel() const { return m_multiLevel; }

    // The levels of a section's title (one level when multi-level titles are off).
    QStringList levels(int logicalIndex) const;
    // The number of levels of the tallest title.
    int levelCount() const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // Whether a section's title has the same levels 0..level as `path` and a level below them.
    bool sharesUpperLevels(int logicalIndex, const QStringList& path, int level) const;
    void paintCell(QPainter* painter, const QRect& rect, int logicalIndex, const QString& text,
                   Qt::Alignment alignment) const;

    bool m_multiLevel = false;
    QList<QMetaObject::Connection> m_modelLinks;
    mutable int m_levelCount = -1; // measured on demand: every size hint asks for it
};

} // namespace cw
