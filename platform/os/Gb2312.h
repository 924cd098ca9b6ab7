#pragma once

#include <QByteArray>
#include <QString>

// The GB2312 code page of the product's text files (setup configuration, package names).
namespace cw::Gb2312 {

QString decode(const QByteArray& bytes);
// A character the code page lacks becomes a question mark.
QByteArray encode(const QString& text);
// The number of bytes `text` takes in the code page.
int byteLength(const QString& text);
// The longest beginning of `text` that takes at most `capacity` bytes in the code page. A
// character is kept whole or dropped whole: a cut never leaves half of a two-byte character.
QString cut(const QString& text, int capacity);

} // namespace cw::Gb2312
