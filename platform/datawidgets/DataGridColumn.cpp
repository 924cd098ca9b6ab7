/*
 * Holds the settings of one configured grid column. Each setter goes through assign(), which
 * stores the value only when it differs, so changed() fires once per real change and never for a
 * repeated value. pickTextFor() maps a stored value to its display text by its position in the key
 * list.
 */
#include "platform/datawidgets/DataGridColumn.h"

namespace cw {
namespace {

// Returns whether the member was replaced. Comparing first is what keeps unchanged settings from
// emitting changed().
template <typename T> bool assign(T& member, const T& value) {
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

DataGridColumn::DataGridColumn(QObject* parent) : QObject(parent) {}

void DataGridColumn::setFieldName(const QString& name) {
    if (assign(m_fieldName, name))
        emit changed();
}

void DataGridColumn::setTitle(const QString& title) {
    if (assign(m_title, title))
        emit changed();
}

void DataGridColumn::setWidth(int pixels) {
    if (assign(m_width, pixels))
        emit changed();
}

void DataGridColumn::setReadOnly(bool readOnly) {
    if (assign(m_readOnly, readOnly))
        emit changed();
}

void DataGridColumn::setHorizontalAlignment(Qt::Alignment alignment) {
    // Only the horizontal bits are kept. Any call fills the optional, even one whose alignment
    // holds no horizontal bit, so the column leaves its unset state for good.
    if (assign(m_horizontal, std::optional<Qt::Alignment>(alignment & Qt::AlignHorizontal_Mask)))
        emit changed();
}

void DataGridColumn::setVerticalAlignment(Qt::Alignment alignment) {
    // Only the vertical bits are kept: Qt::AlignRight | Qt::AlignTop stores Qt::AlignTop.
    if (assign(m_vertical, alignment & Qt::AlignVertical_Mask))
        emit changed();
}

void DataGridColumn::setInputMethod(InputMethodState state) {
    if (assign(m_inputMethod, state))
        emit changed();
}

void DataGridColumn::setKeyList(const QStringList& keys) {
    if (assign(m_keyList, keys))
        emit changed();
}

void DataGridColumn::setPickList(const QStringList& picks) {
    if (assign(m_pickList, picks))
        emit changed();
}

std::optional<QString> DataGridColumn::pickTextFor(const QString& value) const {
    if (m_keyList.isEmpty() || m_pickList.isEmpty())
        return std::nullopt;
    // Example: keys {"M","F"} and picks {"Male"}. Value "F" is found at 1, which is past the end
    // of the pick list, so nullopt comes back and the value shows as it is.
    const qsizetype at = m_keyList.indexOf(value);
    if (at < 0 || at >= m_pickList.size())
        return std::nullopt;
    return m_pickList.at(at);
}

void DataGridColumn::setDisplayFormat(const QString& pattern) {
    if (assign(m_displayFormat, pattern))
        emit changed();
}

} // namespace cw
