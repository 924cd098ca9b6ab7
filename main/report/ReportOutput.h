#pragma once

#include "platform/core/Status.h"

#include <QString>

class ReportModel;
class QPrinter;

// The report written out: a CSV file as the journal export writes one (UTF-8 with a byte-order
// mark, CR LF, money as plain decimal text) and a printed page, both under the report's title
// (the period and the accounts).
namespace ReportOutput {

cw::Status WriteCsv(const ReportModel& model, const QString& title, const QString& path);
// The report as rich text of one table, for printing.
QString Html(const ReportModel& model, const QString& title);
void Print(const ReportModel& model, const QString& title, QPrinter* printer);
// The report as a PDF file at `path`.
cw::Status WritePdf(const ReportModel& model, const QString& title, const QString& path);

} // namespace ReportOutput
