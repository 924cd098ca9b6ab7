#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw::data {
class Table;
}

// The start-up password, kept in the `pass` column of the password table's (single) row as a
// salted slow hash (an argon2id string). A database file from before hashing may still hold the
// password in clear text; it is accepted as it is and should be replaced by its hash as soon
// as the password is known (see needsRehash). The password itself is never logged nor shown.
namespace PasswordStore {

// The stored value of the table's current row: a hash string, or clear text from an older file;
// empty when the table has no row. Fails when the password table cannot be read, so that a
// damaged file never passes for one without a password.
cw::Status read(cw::data::Table* table, QString* stored);

// No password is set: the stored value is empty or blanks only (control characters count as
// blanks). Start-up then asks for none.
bool isBlank(const QString& stored);

// Whether `typed` is the password: checked against the hash, or compared with clear text
// exactly (no trimming, letter case counts, blanks at the ends count).
bool verify(const QString& stored, const QString& typed);

// Whether the stored value ought to be rewritten from the password once it has been verified:
// it is clear text, or a hash made with weaker settings than today's.
bool needsRehash(const QString& stored);

// Stores `password` in the table's current row (adding the row when there is none): hashed, or
// as empty text when it is blanks only, which means "no password". On failure the table keeps
// its old value.
cw::Status write(cw::data::Table* table, const QString& password);

} // namespace PasswordStore
