/*
 * Decodes, encodes and measures text in the GB2312 code page, using the system codec when the
 * named one is not available. byteLength and cut both count through codePointBytes, so a measured
 * length and a cut agree character by character.
 */
#include "platform/os/Gb2312.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace cw::Gb2312 {
namespace {
// The code page comes from the toolkit's ICU backend; a build without it falls back to the
// locale's codec rather than refusing every file.
QStringDecoder decoder() {
    QStringDecoder d("GB2312");
    return d.isValid() ? std::move(d) : QStringDecoder(QStringDecoder::System);
}
QStringEncoder encoder() {
    QStringEncoder e("GB2312");
    return e.isValid() ? std::move(e) : QStringEncoder(QStringEncoder::System);
}
int codePointBytes(char32_t codePoint) {
    // ASCII takes one byte in this code page, so it is counted without building an encoder.
    if (codePoint < 0x80)
        return 1;
    // A fresh encoder for each character carries no state from one character to the next.
    QStringEncoder e = encoder();
    const QByteArray bytes = e(QString::fromUcs4(&codePoint, 1));
    // An empty result is counted as two bytes, the width of a double-byte character.
    return bytes.isEmpty() ? 2 : int(bytes.size());
}
} // namespace

QString decode(const QByteArray& bytes) {
    QStringDecoder d = decoder();
    return d(bytes);
}

QByteArray encode(const QString& text) {
    QStringEncoder e = encoder();
    return e(text);
}

int byteLength(const QString& text) {
    int total = 0;
    for (uint c : text.toUcs4())
        total += codePointBytes(char32_t(c));
    return total;
}

QString cut(const QString& text, int capacity) {
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A high surrogate at the very end has no partner, so it is measured alone as one unit.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size();
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1)) : text.at(end).unicode();
        used += codePointBytes(char32_t(c));
        // Stops before the character that would pass the capacity, so that character is dropped
        // whole. For example, "ab中" with capacity 3 reaches 1, 2, then 4 bytes and gives "ab".
        if (used > capacity)
            break;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

} // namespace cw::Gb2312
