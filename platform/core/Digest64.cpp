#include "platform/core/Digest64.h"

#include <QCryptographicHash>
#include <QStringEncoder>
#include <QtEndian>

namespace cw {

// One hasher per thread, reset for each digest: a statement's keys are digested by the
// thousand, and a hasher made and freed for each costs as much as the hashing.
qint64 digest64(QByteArrayView utf8) {
    thread_local QCryptographicHash hasher(QCryptographicHash::Sha256);
    hasher.reset();
    hasher.addData(utf8);
    return qFromBigEndian<qint64>(hasher.resultView().data());
}

qint64 digest64(const QString& text) {
    thread_local QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    thread_local QByteArray utf8;
    utf8.resize(toUtf8.requiredSpace(text.size()));
    char* const start = utf8.data();
    const char* const end = toUtf8.appendToBuffer(start, text);
    return digest64(QByteArrayView(start, end - start));
}

} // namespace cw
