#pragma once

#include <QByteArrayView>
#include <QString>

namespace cw {

// A 64-bit digest of a text: the first eight bytes of the SHA-256 of its UTF-8, read big-endian
// as a signed integer (the width the engine stores in an INTEGER column). Two different texts
// share a digest with odds of about one in 2^64 per pair: a key kept this way is as good as the
// text for telling rows apart, at a fixed eight bytes. The engine computes the same value with
// the SQL function digest64(text) that every connection registers.
qint64 digest64(QByteArrayView utf8);
qint64 digest64(const QString& text);

} // namespace cw
