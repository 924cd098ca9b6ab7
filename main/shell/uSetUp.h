#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QSplitter;
class QWidget;

namespace cw {
class DataGrid;
class NavBar;
} // namespace cw
namespace cw::data {
class DataSource;
class Query;
} // namespace cw::data

// The settings viewer: the navigation tree ToolsList, the grid configurations GridStr and the
// bank list yh in editable grids. Its navigation bar is built from ToolsList as the main
// window's is; choosing a header or an entry there lists the matching ToolsList rows in the
// upper grid. Rows are changed, inserted and deleted in place; a changed row is written when the
// person leaves it, leaves the grid, chooses other rows in the bar or closes the window (a row
// that cannot be written is told and keeps the window open). Opened modally by the main window
// when the access word is typed.
class TfmSetup final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmSetup(QWidget* parent = nullptr);

    // Lists the ToolsList rows of a bar header (`sender` a cw::NavBarGroup: the top row whose ID
    // is the header's code, then the rows under that code) or of a bar entry (a cw::NavBarItem:
    // every row with the entry's code), ordered by PID, then ID. Any other sender does nothing.
    void ShowToolsListRows(QObject* sender);

    QSplitter* Splitter1;
    cw::DataGrid* DBGridEh2; // yh
    QWidget* pnl2;
    cw::NavBar* mpr;
    cw::DataGrid* DBGridEh1; // ToolsList rows of the chosen node
    cw::DataGrid* DBGrd1;    // GridStr
    cw::data::Query* qry1;
    cw::data::Query* qry2;
    cw::data::Query* qry3;
    cw::data::DataSource* ds1;
    cw::data::DataSource* ds2;
    cw::data::DataSource* ds3;

    void done(int result) override;

private:
    void FormShow() override;
    cw::DataGrid* makeGrid(const char* name, cw::data::DataSource* source, QWidget* parent);
    // Writes a pending change of the query's row; false (after telling why) when it cannot.
    bool postPending(cw::data::Query* query);
};
