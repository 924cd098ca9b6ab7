#pragma once

#include <QByteArray>
#include <QString>

namespace cw::sheet {

// The bytes of a text file decoded as UTF-8, UTF-16 or GB18030, and whether they were text at all.
struct DecodedText {
    enum class Fault {
        None,
        // The bytes are text in the encoding, but they end in the middle of a character.
        CutOff,
        // Neither encoding decodes the bytes: the file is not text, or in an encoding we do not read.
        Undecodable,
    };
    QString text;
    QString encoding;
    Fault fault = Fault::None;
};

// UTF-16 of either byte order behind its byte-order mark is UTF-16. A UTF-8 byte-order mark, or bytes that
// are UTF-8 throughout, are UTF-8; anything else is taken as GB18030, the superset of GBK. Bytes that do not
// decode become replacement characters.
DecodedText decodeBytes(const QByteArray& bytes);

} // namespace cw::sheet
