#pragma once

#include "main/report/IncomeReport.h"
#include "main/search/AccountNames.h"

#include <QWidget>

class AccountChooser;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;
class ReportCharts;
class ReportModel;

// 收支报表: the report of a period (本月, 上月, 本年, 去年 or months from–to) over all or the
// chosen accounts, as a table with its charts below. A double click (or Enter) on a cell lists
// the entries behind it, any of which opens in its journal page; 导出到CSV文件... and 打印...
// write the table out under its title.
class TfmReport final : public QWidget {
    Q_OBJECT
public:
    enum Period { ThisMonth, LastMonth, ThisYear, LastYear, Chosen };

    explicit TfmReport(QWidget* parent = nullptr);
    ~TfmReport() override;

    // Reads the report of the chosen period and accounts again.
    void Reload();
    // "收支报表 <period>，<accounts>": the title of the printout and the file.
    QString Title() const;
    // The entries behind a cell, in a window of their own (modal); one of them opened closes it.
    void ShowEntries(int row, int column);

    QComboBox* cbbPeriod;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    AccountChooser* btnAccounts;
    QPushButton* btnExport;
    QPushButton* btnPrint;
    QLabel* lblTitle;
    QTableView* grdReport;
    ReportCharts* charts;
    ReportModel* model;

signals:
    void OpenEntry(int code, qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PeriodChosen();
    void ExportCsv();
    void PrintReport();

    AccountNames m_accounts;
    QString m_exportPath;
};
