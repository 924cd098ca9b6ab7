#pragma once

#include "main/statements/ColumnMapping.h"
#include "platform/core/Status.h"

#include <QStringList>
#include <optional>

namespace cw::import {

// The column mappings a person has set, remembered in the book's Setting table under a name made
// from the column row (its titles, in order, hashed), so a later file with the same column row is
// read the same way without asking.
namespace MappingMemory {

// The Setting name of a column row: the same titles in the same order give the same name.
QString settingName(const QStringList& columnRow);
// The mapping remembered for `columnRow`; nothing when none is, or what is stored is unreadable,
// or the book cannot be read (that refusal in `*refused`, for the window to tell).
std::optional<ColumnMapping> recall(const QStringList& columnRow, cw::Status* refused);
// Remembers `mapping` for `columnRow` in place of an earlier one; answers the refusal, for the
// window to tell.
[[nodiscard]] cw::Status remember(const QStringList& columnRow, const ColumnMapping& mapping);

} // namespace MappingMemory

} // namespace cw::import
