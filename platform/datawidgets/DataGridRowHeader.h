#pragma once

#include <QHeaderView>

namespace cw {

// The narrow strip at the left of a DataGrid's rows, the handle for dragging the row height.
// Its rows carry no titles, so it never measures them: a list of a hundred thousand rows would
// otherwise be sampled on every layout.
class DataGridRowHeader final : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kWidth = 12;

    explicit DataGridRowHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace cw
