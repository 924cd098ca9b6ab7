/*
 * Keeps an INI file as a list of sections, each holding its raw lines. A read parses a line only
 * when its key is asked for, and a write changes or inserts a single line while leaving all the
 * others verbatim. Index 0 is a nameless section for the lines before the first header: fromText
 * and addSection create it, and find skips it. save and writeKey write the whole text back through
 * the atomic writer, in GB2312 or UTF-8.
 */
#include "platform/os/IniProfile.h"

#include "platform/core/AtomicFile.h"
#include "platform/os/Gb2312.h"
#include "platform/os/IntegerText.h"

#include <QFile>

namespace cw {
namespace {
bool isHeader(const QString& trimmed) {
    // A header need not end with "]": "[a] ; note" is a header named "a", and the text after the
    // bracket is dropped when the file is written back.
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}
QString headerName(const QString& trimmed) {
    // Takes the text between "[" and the first "]"; for example "[ Setup ]" gives "Setup".
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}
// The key of a "key=value" line, or empty text for a comment or a line without "=".
QString lineKey(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return QString();
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // eq <= 0 also refuses a line starting with "=", whose key would be empty; such a line is kept
    // as raw text.
    return eq <= 0 ? QString() : trimmed.left(eq).trimmed();
}
QString lineValue(const QString& line) {
    // Splits at the first "=", so "a=b=c" has the value "b=c".
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // Quotes are removed only when the same mark ends the value: 'x' gives x, while 'x" stays as
    // it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}
} // namespace

IniProfile IniProfile::fromText(const QString& text) {
    IniProfile profile;
    profile.m_sections.append(Section{});
    QString normalized = text;
    // Once "\r\n" is turned into "\n", files with either line ending split into the same lines,
    // and text() writes them back with "\r\n".
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& line : normalized.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (isHeader(trimmed))
            profile.m_sections.append(Section{headerName(trimmed), {}});
        else
            profile.m_sections.back().lines.append(line);
    }
    // A final line break gives an empty last line that is not part of the content.
    if (!profile.m_sections.back().lines.isEmpty() && profile.m_sections.back().lines.back().isEmpty())
        profile.m_sections.back().lines.removeLast();
    return profile;
}

IniProfile IniProfile::load(const QString& path, Encoding encoding) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniProfile();
    const QByteArray bytes = file.readAll();
    return fromText(encoding == Encoding::Gb2312 ? Gb2312::decode(bytes) : QString::fromUtf8(bytes));
}

const IniProfile::Section* IniProfile::find(const QString& section) const {
    // Starting at 1 means the nameless leading section is never found, even for an empty name.
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return &m_sections.at(i);
    }
    return nullptr;
}

IniProfile::Section* IniProfile::find(const QString& section) {
    // Forwards to the const search, so both overloads match names the same way.
    return const_cast<Section*>(std::as_const(*this).find(section));
}

qsizetype IniProfile::keyLine(const Section& section, const QString& key) {
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        // Returns the first match, so the first of repeated keys is the one read and the one
        // replaced.
        if (lineKey(section.lines.at(i)).compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniProfile::readString(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    const Section* s = find(section);
    // An empty key is refused here because comment lines and lines without "=" report an empty key
    // and would match it.
    if (!s || key.trimmed().isEmpty())
        return defaultValue;
    const qsizetype line = keyLine(*s, key);
    return line < 0 ? defaultValue : lineValue(s->lines.at(line));
}

int IniProfile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    // The missing-key result is empty text, which fails the parse, so a missing key also gives
    // defaultValue.
    return parseWholeNumber(readString(section, key)).value_or(defaultValue);
}

bool IniProfile::hasSection(const QString& section) const {
    return find(section) != nullptr;
}

bool IniProfile::hasKey(const QString& section, const QString& key) const {
    const Section* s = find(section);
    return s && keyLine(*s, key) >= 0;
}

void IniProfile::addSection(const QString& section) {
    // A default-constructed profile has no sections yet, so the nameless leading section is added
    // first to keep index 0 for the block that find skips.
    if (m_sections.isEmpty())
        m_sections.append(Section{});
    if (!find(section))
        m_sections.append(Section{section.trimmed(), {}});
}

void IniProfile::writeString(const QString& section, const QString& key, const QString& value) {
    // After addSection, find returns a section, so s is not null below.
    addSection(section);
    Section* s = find(section);
    // The value is written without quotes, so blanks around it are trimmed away when it is read
    // back.
    const QString line = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype existing = keyLine(*s, key);
    if (existing >= 0) {
        // Only the first matching line is replaced; later duplicates stay in the file, unseen by
        // reads.
        s->lines[existing] = line;
        return;
    }
    // After the section's last key, before the blank lines that separate it from the next.
    qsizetype at = s->lines.size();
    // For example, the lines "a=1", "" and "" give at = 1, so the new key follows "a=1" and the
    // blank lines still separate the section from the next one.
    while (at > 0 && s->lines.at(at - 1).trimmed().isEmpty())
        --at;
    s->lines.insert(at, line);
}

QString IniProfile::text() const {
    QStringList out;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        // The nameless section has no header line, so its lines come out first, as they were.
        if (i > 0)
            out.append(QLatin1Char('[') + m_sections.at(i).name + QLatin1Char(']'));
        out.append(m_sections.at(i).lines);
    }
    // Every line ends with "\r\n", the last one included; an empty profile gives empty text.
    return out.isEmpty() ? QString() : out.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

Status IniProfile::save(const QString& path, Encoding encoding) const {
    const QString content = text();
    return AtomicFile::writeAll(path,
                                encoding == Encoding::Gb2312 ? Gb2312::encode(content) : content.toUtf8());
}

Status IniProfile::writeKey(const QString& path, Encoding encoding, const QString& section,
                            const QString& key, const QString& value) {
    // A file that is there but cannot be read must not be replaced by one holding the key alone.
    if (QFile file(path); file.exists() && !file.open(QIODevice::ReadOnly))
        return Status::error(QStringLiteral("无法读取文件“%1”").arg(path));
    IniProfile profile = load(path, encoding);
    profile.writeString(section, key, value);
    return profile.save(path, encoding);
}

} // namespace cw
