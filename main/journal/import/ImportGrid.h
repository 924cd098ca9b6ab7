#pragma once

#include <QTableView>

namespace cw::import {

class ImportRowsModel;

// The preview's grid of statement rows. Its first column is the tick of each row: a click
// anywhere in its cell, Space anywhere in the row, or the toggle action of assistive technology on the tick
// cell (ImportGridAccessible) ticks or unticks the row. Rows are drawn by the model on demand, so a statement
// of 100,000 rows costs no widget per row.
class ImportGrid final : public QTableView {
    Q_OBJECT
public:
    explicit ImportGrid(QWidget* parent = nullptr);

    void setRowsModel(ImportRowsModel* model);
    ImportRowsModel* rowsModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ImportRowsModel* m_model = nullptr;
};

} // namespace cw::import
