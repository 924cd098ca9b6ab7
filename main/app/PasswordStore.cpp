/*
 * Reads, checks and writes the start-up password as libsodium crypto_pwhash strings at the
 * interactive limits. read fetches the stored value from the pass column. verify and needsRehash
 * use isHash to decide whether that value is a hash or clear text. write hashes a new password and
 * posts it to the current row. sodiumReady runs sodium_init once, and each hashing path checks it
 * first.
 */
#include "main/app/PasswordStore.h"

#include "platform/data/Table.h"

#include <sodium.h>

#include <algorithm>

namespace PasswordStore {
namespace {

const QString kColumn = QStringLiteral("pass");

bool sodiumReady() {
    // The library's one-time set-up; thread-safe and idempotent, but there is no need to repeat it.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool isBlankChar(QChar c) {
    return c.unicode() <= u' ';
}

// A stored value is a hash only when it parses as one; anything else is clear text.
bool isHash(const QByteArray& stored) {
    if (!sodiumReady() || !stored.startsWith(crypto_pwhash_STRPREFIX))
        return false;
    // crypto_pwhash_str_needs_rehash answers -1 for a string it cannot parse as a hash of this
    // algorithm, and 0 or 1 otherwise.
    return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

} // namespace

cw::Status read(cw::data::Table* table, QString* stored) {
    stored->clear();
    if (!table || !table->isOpen())
        return cw::Status::error(QStringLiteral("无法读取密码表。"));
    const cw::data::Field* field = table->findField(kColumn);
    if (!field)
        return cw::Status::error(QStringLiteral("密码表缺少字段 pass。"));
    if (!table->isEmpty())
        *stored = field->asString();
    return cw::Status::ok();
}

bool isBlank(const QString& stored) {
    return std::all_of(stored.cbegin(), stored.cend(), isBlankChar);
}

bool verify(const QString& stored, const QString& typed) {
    const QByteArray storedBytes = stored.toUtf8();
    if (!isHash(storedBytes))
        return stored == typed;
    const QByteArray typedBytes = typed.toUtf8();
    return crypto_pwhash_str_verify(storedBytes.constData(), typedBytes.constData(),
                                    quint64(typedBytes.size())) == 0;
}

bool needsRehash(const QString& stored) {
    if (isBlank(stored))
        return false;
    const QByteArray storedBytes = stored.toUtf8();
    if (!isHash(storedBytes))
        return true;
    return crypto_pwhash_str_needs_rehash(storedBytes.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

cw::Status write(cw::data::Table* table, const QString& password) {
    QString value;
    if (!isBlank(password)) {
        if (!sodiumReady())
            return cw::Status::error(QStringLiteral("密码加密组件初始化失败。"));
        const QByteArray bytes = password.toUtf8();
        // crypto_pwhash_str writes a zero-terminated ASCII string into this buffer, which
        // fromLatin1 reads up to the terminator.
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return cw::Status::error(QStringLiteral("内存不足，无法加密保存密码。"));
        value = QString::fromLatin1(hash);
    }
    // The password is hashed before the table is checked, so a hashing failure is reported even
    // when the table is unusable.
    if (!table || !table->isOpen() || !table->findField(kColumn))
        return cw::Status::error(QStringLiteral("无法读取密码表。"));

    if (cw::Status s = table->edit(); !s)
        return s;
    cw::Status s = table->fieldByName(kColumn).setValue(value);
    if (s)
        s = table->post();
    // Cancel undoes the edit after a failed setValue or post, so the row keeps its earlier value.
    if (!s)
        table->cancel();
    return s;
}

} // namespace PasswordStore
