#include "platform/sheet/SheetRows.h"

namespace cw::sheet::rows {

QString cellText(QStringView raw) {
    return cellView(raw).toString();
}

QStringView cellView(QStringView raw) {
    // QChar::isSpace covers the ideographic blank U+3000 and the no-break blank with the ASCII ones.
    return raw.trimmed();
}

} // namespace cw::sheet::rows
