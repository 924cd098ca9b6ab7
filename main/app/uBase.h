#pragma once

#include "platform/data/Query.h"

#include <QFont>
#include <QString>

class QDateEdit;
class QWidget;

namespace cw {
class DataGrid;
}

// What every window of the main program has: three private queries on the data module's
// connection, its FormShow and a few shared services. A window derives from its Qt widget class
// and from TfmBase; the base part is built first, so the queries exist before the window's own
// setup runs, and they go with the window.
class TfmBase {
public:
    TfmBase(const TfmBase&) = delete;
    TfmBase& operator=(const TfmBase&) = delete;

    // The address of a page: from ToolsList (by command code) when `fromToolsList`, else from
    // SetWeb. A local page gives the program folder's file address followed by the stored
    // relative path (backslashes kept); a missing row or a failing statement gives empty text,
    // and `failed` (when given) tells the failing statement, whose refusal the window has told.
    QString PageUrl(int code, bool fromToolsList, bool* failed = nullptr);
    // Empties the running-balance scratch table; the refusal of a failing statement, for the
    // window to tell.
    [[nodiscard]] cw::Status ClearTrendTable();
    // Makes a zero in that column show as empty text (an empty value shows empty too); editing
    // is not affected.
    static void BlankZeroField(cw::data::Query* query, const QString& columnName);
    // Makes the zero date (30 December 1899, which an acknowledged reminder keeps as its
    // reminder day) show as empty text, as an empty value does; the stored value is not affected.
    static void BlankZeroDateField(cw::data::Query* query, const QString& columnName);
    // Lets `picker` hold the zero date, showing it as empty, so that a date read from a row is
    // shown and written back as it was.
    static void ShowZeroDateEmpty(QDateEdit* picker);
    // The program's Chinese face ("宋体" where it exists, the installed CJK face elsewhere).
    static QFont ProgramFont(int pixelSize);
    // The grid configuration string of a page (table GridStr, by page code) read on qryBase1,
    // which stays open; empty when the page has no row. A failing statement is not shown here:
    // it throws cw::data::DataError with the engine's message, for the operation that asked.
    QString LoadGridStr(int pageCode);
    // Rebuilds the grid's columns from the page's configuration string (ApplyGridStr); a page
    // without one, or with an empty one, leaves the grid as it is.
    void SetupGrid(int pageCode, cw::DataGrid* grid);

protected:
    // `form` is the window itself; it owns the queries. Gives it the base look of the program's
    // windows (font, caption "fmBase", 445 x 215) for the derived window to override.
    explicit TfmBase(QWidget* form);
    virtual ~TfmBase();

    // Runs each time the program shows the window, before the window's own showEvent: the
    // first showing and every one after a hide, so a window shown again starts from the book
    // as it is then. A window the system restores from the task bar is not shown anew. What it
    // raises is shown by cw::runGuarded and the window still shows.
    virtual void FormShow() {}

    cw::data::Query* qryBase1;
    cw::data::Query* qryBase2;
    cw::data::Query* qryBase3;

private:
    class ShowWatch;
    QWidget* const m_form;
    ShowWatch* m_showWatch;
};
