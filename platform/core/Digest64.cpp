#include "platform/core/Digest64.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace cw {

qint64 digest64(QByteArrayView utf8) {
    const QByteArray hash = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256);
    return qFromBigEndian<qint64>(hash.constData());
}

qint64 digest64(const QString& text) {
    return digest64(QByteArrayView(text.toUtf8()));
}

} // namespace cw
