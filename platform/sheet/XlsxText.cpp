/*
 * Extracts plain text from xlsx string items. readItem walks one item, keeping its t text and
 * dropping phonetic runs, and unescaped decodes the _xHHHH_ escapes. readShared collects each si
 * in document order, the order whose index cells of type s give.
 */
#include "platform/sheet/XlsxText.h"
#include "platform/sheet/XmlPart.h"

namespace cw::sheet::XlsxText {
namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The workbook's escape for characters XML cannot carry: _x000D_ is a carriage return, and
// _x005F_ escapes an underscore that would otherwise start such an escape.
QString unescaped(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is exactly seven characters: _x, four hex digits and _. Anything else, such as
        // a bad digit, is copied as is. "_x005F_x000D_" becomes "_x000D_", since the scan resumes
        // after the first escape.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            for (qsizetype k = i + 2; k < i + 6 && code >= 0; ++k) {
                const int digit = hexDigit(text[k]);
                code = digit < 0 ? -1 : code * 16 + digit;
            }
            if (code >= 0) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

QString readItem(XmlPart& part) {
    QString text;
    // depth counts the item's own start tag. elementText consumes rPh and t through their end
    // tags, so only other elements such as runs change depth, and the item's end tag brings it to
    // 0.
    int depth = 1;
    while (depth > 0 && part.next()) {
        if (part.isStart(QLatin1StringView("rPh"))) {
            (void)part.elementText();
        } else if (part.isStart(QLatin1StringView("t"))) {
            text += part.elementText();
        } else if (part.isStartElement()) {
            ++depth;
        } else if (part.isEndElement()) {
            --depth;
        }
    }
    return unescaped(text);
}

Status readShared(XmlArchive& archive, const QString& name, std::vector<QString>& strings) {
    XmlPart part(archive, name);
    if (Status s = part.open(); !s)
        return s;
    while (part.next()) {
        if (part.isStart(QLatin1StringView("si")))
            strings.push_back(readItem(part));
    }
    return part.status();
}

} // namespace cw::sheet::XlsxText
