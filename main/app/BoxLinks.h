#pragma once

#include <QString>

class QWidget;

namespace cw {
class FieldLink;
namespace data {
class DataSource;
}
} // namespace cw

// The program's data-aware boxes: a box bound to a field of a data source's current row
// (cw::FieldLink), whose refusals the person is told of in the program's error box.

// Binds `box` to the field `column` of `source`; leaving the box with a text the field does not
// take is told in a box owned by the box's window.
cw::FieldLink* LinkBox(QWidget* box, cw::data::DataSource* source, const QString& column);
// Writes what is typed in the data-aware boxes of `window` into their fields, as a dialog does on
// "确定" before it closes; the first refusal is told, the focus back in its box, and answers false.
bool CommitBoxes(QWidget* window);
