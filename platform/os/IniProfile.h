#pragma once

#include "platform/core/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cw {

// An INI file read and written as the programs' platform does it: "[section]" lines and
// "key=value" lines, section and key names compared without regard to case, blanks around names
// and values dropped, a value wrapped in matching quotes unwrapped, the first of repeated keys
// winning, lines starting with ";" ignored. A missing key reads as the caller's default. Writing a
// key keeps every other line of the file as it was.
class IniProfile final {
public:
    enum class Encoding { Gb2312, Utf8 };

    IniProfile() = default;
    static IniProfile fromText(const QString& text);
    // A file that does not exist or cannot be read gives an empty profile.
    static IniProfile load(const QString& path, Encoding encoding);

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The default also when the value is not a whole number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Sets the key, adding the section and the key when missing.
    void writeString(const QString& section, const QString& key, const QString& value);
    // Adds an empty section when missing.
    void addSection(const QString& section);

    QString text() const;
    // Replaces the file whole, through the atomic writer.
    Status save(const QString& path, Encoding encoding) const;

    // Writes one key into the file at `path`, creating the file and the section when missing.
    static Status writeKey(const QString& path, Encoding encoding, const QString& section, const QString& key,
                           const QString& value);

private:
    struct Section {
        QString name;      // empty for the lines before the first section
        QStringList lines; // the raw lines after the header
    };
    const Section* find(const QString& section) const;
    Section* find(const QString& section);
    // The index of the key's line in the section, or -1.
    static qsizetype keyLine(const Section& section, const QString& key);

    QList<Section> m_sections;
};

} // namespace cw
