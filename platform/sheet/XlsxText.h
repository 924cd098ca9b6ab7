#pragma once

#include "platform/core/Status.h"

#include <QString>
#include <vector>

namespace cw::sheet {

class XmlArchive;
class XmlPart;

// The texts of an xlsx workbook: shared strings and inline strings.
namespace XlsxText {

// The text of a string item (`<si>` of the shared strings, `<is>` of an inline string), the
// current start element of `part`: its plain `<t>` or the `<t>` of all its rich text runs, without
// the phonetic guides, and with the _xHHHH_ escapes of control characters decoded.
QString readItem(XmlPart& part);

// The shared strings part, in order.
[[nodiscard]] Status readShared(XmlArchive& archive, const QString& name, std::vector<QString>& strings);

} // namespace XlsxText
} // namespace cw::sheet
