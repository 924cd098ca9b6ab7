#pragma once

#include <QString>

// Program settings kept in the database's Setting table, one value per name. A database without
// the table or without the name gives the caller's default, quietly: older databases have
// neither.
namespace Settings {

QString value(const QString& name, const QString& defaultValue);

} // namespace Settings
