#pragma once

#include "platform/core/Status.h"

#include <QString>

// Program settings kept in the database's Setting table, one value per name. Nothing here shows
// a box: a refusal goes back to the window that asked, which tells it (TellRefusal).
namespace Settings {

// The value stored under `name`. A database without the table or without the name gives the
// caller's default, quietly: older databases have neither. A read that fails gives the default
// too, and its refusal in `*refused` when the caller wants to tell it.
QString value(const QString& name, const QString& defaultValue, cw::Status* refused = nullptr);
// Stores `value` under `name`, in place of an earlier one, in one transaction: on a refusal (the
// statement and the database's message) nothing is written.
[[nodiscard]] cw::Status setValue(const QString& name, const QString& value);

} // namespace Settings
