#include "platform/sheet/SheetRows.h"

namespace cw::sheet::rows {

QString cellText(QStringView raw) {
    // QChar::isSpace covers the ideographic blank U+3000 and the no-break blank with the ASCII ones.
    return raw.trimmed().toString();
}

} // namespace cw::sheet::rows
