// parseCsv: one pass over the text, cells cut out of it without copying until they are trimmed.
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/RowCollector.h"
#include "platform/sheet/Sheet.h"
#include "platform/sheet/SheetRows.h"

namespace cw::sheet {
namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kComma = u',';

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\x3000';
}

class CsvParser final {
public:
    explicit CsvParser(QStringView text) : m_p(text.begin()), m_begin(text.begin()), m_end(text.end()) {}

    Status parse(RowCollector& collector, ReadProgress& progress) {
        QStringList cells;
        int rowLine = m_line;
        for (;;) {
            if (Status s = readCell(cells); !s)
                return s;
            if (m_p == m_end)
                return collector.add(rowLine, std::move(cells));
            if (*m_p == kComma) {
                ++m_p;
                if (!collector.hasRoomFor(cells.size()))
                    return RowCollector::tooBig();
                continue;
            }
            skipLineEnd();
            // Rows of a statement are as wide as each other: room for the next row's cells is
            // made once rather than grown cell by cell.
            m_above = cells;
            if (Status s = collector.add(rowLine, std::move(cells)); !s)
                return s;
            cells = QStringList();
            cells.reserve(m_above.size());
            rowLine = m_line;
            if (m_p == m_end)
                return Status::ok();
            if (!progress.at(m_p - m_begin))
                return ReadProgress::cancelled();
        }
    }

private:
    static bool endsCell(QChar c) { return c == kComma || c == u'\n' || c == u'\r'; }

    // Reads one cell up to (not past) the comma or line end after it.
    Status readCell(QStringList& cells) {
        const QChar* start = m_p;
        while (m_p != m_end && isBlank(*m_p))
            ++m_p;
        if (m_p == m_end || *m_p != kQuote) {
            while (m_p != m_end && !endsCell(*m_p))
                ++m_p;
            cells << cellText(cells.size(), QStringView(start, m_p));
            return Status::ok();
        }
        const int quoteLine = m_line;
        ++m_p;
        QString cell;
        for (;;) {
            const QChar* run = m_p;
            while (m_p != m_end && *m_p != kQuote)
                stepInsideQuotes();
            cell.append(QStringView(run, m_p));
            if (m_p == m_end)
                return Status::error(QStringLiteral("第 %1 行的引号没有结束。").arg(quoteLine));
            ++m_p;
            if (m_p == m_end || *m_p != kQuote)
                break;
            cell.append(QChar(kQuote));
            ++m_p;
        }
        // Whatever follows the closing quote up to the comma belongs to the cell: the padding of
        // real statements, or text that a careless writer did not quote.
        const QChar* rest = m_p;
        while (m_p != m_end && !endsCell(*m_p))
            ++m_p;
        cell.append(QStringView(rest, m_p));
        cells << cellText(cells.size(), cell);
        return Status::ok();
    }

    // The cell of `column` as rows hold it. Statements repeat a column's value from row to row
    // (the kind, the status, the payment method); such a cell shares the text of the one above
    // instead of holding a copy of its own.
    QString cellText(qsizetype column, QStringView raw) const {
        const QStringView text = rows::cellView(raw);
        if (column < m_above.size() && m_above[column] == text)
            return m_above[column];
        return text.toString();
    }

    // Steps over one character inside quotes, counting the lines it ends.
    void stepInsideQuotes() {
        const QChar c = *m_p++;
        if (c == u'\n' || (c == u'\r' && (m_p == m_end || *m_p != u'\n')))
            ++m_line;
    }

    // Steps over CR LF, LF or a lone CR.
    void skipLineEnd() {
        if (*m_p++ == u'\r' && m_p != m_end && *m_p == u'\n')
            ++m_p;
        ++m_line;
    }

    const QChar* m_p;
    const QChar* m_begin;
    const QChar* m_end;
    int m_line = 1;
    // The cells of the row before, in the file's order.
    QStringList m_above;
};

} // namespace

Status parseCsv(QStringView text, std::vector<SheetRow>& rows, const Progress& progress) {
    rows.clear();
    ReadProgress report(progress, text.size());
    CsvParser parser(text);
    RowCollector collector(rows);
    if (Status s = parser.parse(collector, report); !s) {
        rows.clear();
        return s;
    }
    return report.finish() ? Status::ok() : ReadProgress::cancelled();
}

} // namespace cw::sheet
