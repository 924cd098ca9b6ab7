#pragma once

#include <QString>

// Program settings kept in the database's Setting table, one value per name. A database without
// the table or without the name gives the caller's default, quietly: older databases have
// neither.
namespace Settings {

QString value(const QString& name, const QString& defaultValue);
// Stores `value` under `name`, in place of an earlier one. A failure has been shown (the
// statement and the database's message) and answers false.
bool setValue(const QString& name, const QString& value);

} // namespace Settings
