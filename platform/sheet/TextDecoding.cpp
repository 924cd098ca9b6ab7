#include "platform/sheet/TextDecoding.h"
#include "platform/sheet/Sheet.h"

#include <QStringDecoder>
#include <algorithm>

namespace cw::sheet {
namespace {

constexpr char kUtf8[] = "UTF-8";
constexpr char kGb18030[] = "GB18030";
constexpr char kUtf16[] = "UTF-16";

struct Attempt {
    QString text;
    bool clean = false;
};

// Stateless, so that a character cut off at the end counts as an error rather than waiting for
// bytes that never come.
Attempt decodeAs(const char* encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    Attempt attempt;
    attempt.text = decoder(bytes);
    attempt.clean = decoder.isValid() && !decoder.hasError();
    return attempt;
}

// How many bytes from the start are whole, valid UTF-8 characters; stops at the first that is
// not, so that a GBK file is told at its first Chinese character rather than decoded whole.
qsizetype validUtf8Prefix(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence, and the range of its second byte that rules out overlong
        // forms, surrogates and code points past U+10FFFF.
        qsizetype length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (qsizetype k = 2; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return size;
}

// Whether the bytes from `from` on begin a UTF-8 character that the end cuts off.
bool endsInsideUtf8(QByteArrayView bytes, qsizetype from) {
    const qsizetype left = bytes.size() - from;
    if (left < 1 || left > 3)
        return false;
    const auto lead = static_cast<unsigned char>(bytes[from]);
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    for (qsizetype k = 1; k < left; ++k) {
        if ((static_cast<unsigned char>(bytes[from + k]) & 0xC0) != 0x80)
            return false;
    }
    return length > left;
}

// GB18030 characters are one, two or four bytes: a lead byte from 0x81 to 0xFE, then another
// byte, or a digit, a lead-range byte and a digit. The number of bytes at the end that begin such
// a character without finishing it; 0 when there are none.
qsizetype incompleteGbTail(QByteArrayView bytes) {
    const auto isLead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
    const auto isDigit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
    for (qsizetype back = 3; back >= 1; --back) {
        if (back > bytes.size())
            continue;
        const QByteArrayView tail = bytes.last(back);
        const auto at = [&](qsizetype i) { return static_cast<unsigned char>(tail[i]); };
        const bool begun = isLead(at(0)) && (back < 2 || isDigit(at(1))) && (back < 3 || isLead(at(2)));
        if (begun && decodeAs(kGb18030, bytes.chopped(back)).clean)
            return back;
    }
    return 0;
}

// Windows and Java write the euro sign of GBK as the single byte 0x80, which GB18030 lacks (its
// euro sign is A2 E3). The bytes with every 0x80 that stands where a character begins replaced.
QByteArray withGb18030Euro(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x80) {
            out += "\xA2\xE3";
            ++i;
            continue;
        }
        qsizetype length = 1;
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size())
            length =
                std::min<qsizetype>((bytes[i + 1] >= '0' && bytes[i + 1] <= '9') ? 4 : 2, bytes.size() - i);
        out.append(bytes.sliced(i, length));
        i += length;
    }
    return out;
}

DecodedText decided(Attempt attempt, const char* encoding, DecodedText::Fault fault) {
    return DecodedText{std::move(attempt.text), QString::fromLatin1(encoding), fault};
}

} // namespace

DecodedText decodeBytes(const QByteArray& bytes) {
    using Fault = DecodedText::Fault;
    QByteArrayView view(bytes);
    // Spreadsheet programs save "Unicode text" as UTF-16 behind its byte-order mark; without the
    // mark it cannot be told from binary data, and no statement is written so.
    const bool littleEndian = view.startsWith("\xFF\xFE");
    if (littleEndian || view.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        QString text = decoder(view.sliced(2));
        const Fault fault = view.size() % 2 != 0 ? Fault::CutOff
                            : decoder.hasError() ? Fault::Undecodable
                                                 : Fault::None;
        return DecodedText{std::move(text), QString::fromLatin1(kUtf16), fault};
    }
    const bool marked = view.startsWith("\xEF\xBB\xBF");
    if (marked)
        view = view.sliced(3);
    const qsizetype valid = validUtf8Prefix(view);
    if (valid == view.size())
        return DecodedText{QString::fromUtf8(view), QString::fromLatin1(kUtf8), Fault::None};
    // A byte-order mark settles the encoding, and so do UTF-8 bytes cut off only at the very end.
    const bool cutOff = endsInsideUtf8(view, valid);
    if (marked || cutOff)
        return decided(decodeAs(kUtf8, view), kUtf8, cutOff ? Fault::CutOff : Fault::Undecodable);
    Attempt gb = decodeAs(kGb18030, view);
    if (gb.clean)
        return decided(std::move(gb), kGb18030, Fault::None);
    if (view.contains('\x80')) {
        const QByteArray euro = withGb18030Euro(view);
        if (Attempt withEuro = decodeAs(kGb18030, euro); withEuro.clean)
            return decided(std::move(withEuro), kGb18030, Fault::None);
    }
    return decided(std::move(gb), kGb18030, incompleteGbTail(view) > 0 ? Fault::CutOff : Fault::Undecodable);
}

QString decodeText(const QByteArray& bytes, QString* encoding) {
    DecodedText decoded = decodeBytes(bytes);
    if (encoding)
        *encoding = decoded.encoding;
    return std::move(decoded.text);
}

} // namespace cw::sheet
