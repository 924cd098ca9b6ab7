#pragma once

#include "platform/os/Gb2312.h"

#include <QDateTime>
#include <QString>

// A text field with a capacity in bytes of the GB2312 code page: a longer text is cut to its
// first characters that fit, without a message, and never in the middle of a character.
template <int Capacity> class CappedText final {
public:
    CappedText& operator=(const QString& text) {
        m_text = cw::Gb2312::cut(text, Capacity);
        return *this;
    }
    operator const QString&() const { return m_text; }
    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
};

// The setup's one record of the run: filled from the configuration at start; the target-folder
// page changes SetupPath, the program-folder page ProgramGroup. SetupPath is a folder of this
// system without a trailing separator; installed files are named under it with Windows-style
// names beginning with a backslash (MainFileName "\tallyo.exe"). SetupPath is kept whole, as
// long as it is: files go only to the folder the person chose, and a folder the setup cannot
// take is refused on the folder page.
struct SetupInfo {
    CappedText<80> AppName;
    CappedText<15> AppVersion;
    QDateTime PublishTime;
    CappedText<50> MainFileName;
    QString SetupPath;
    CappedText<50> ProgramGroup;
};

// Reads the two first sections of the configuration (GB2312 text, INI with Windows profile
// semantics): missing keys give empty texts, a missing or unreadable PublishTime the current
// time. The proposed folder is taken as this system's path ("~" is the home folder).
SetupInfo ReadSetupConfig(const QString& ConfigPath);
