/*
 * Normalises each cell once on construction and each searched title on lookup, so both sides
 * compare in one form.
 */
#include "main/statements/layouts/ColumnTitles.h"

namespace cw::import {

ColumnTitles::ColumnTitles(const QStringList& cells) {
    for (const QString& cell : cells)
        m_titles.append(normalised(cell));
}

int ColumnTitles::find(std::initializer_list<const char*> titles) const {
    for (const char* title : titles) {
        // Earlier titles in the list win; a title held twice gives its leftmost column.
        const int index = int(m_titles.indexOf(normalised(QString::fromUtf8(title))));
        if (index >= 0)
            return index;
    }
    return -1;
}

QString ColumnTitles::normalised(QString title) {
    // "金额（元）" becomes "金额(元)", and the ideographic space goes.
    title.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    title.remove(QChar(0x3000));
    return title.simplified().remove(QLatin1Char(' '));
}

} // namespace cw::import
