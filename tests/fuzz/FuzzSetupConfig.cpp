// The setup's configuration: the profile reader on the text read both ways (GB2312 and UTF-8),
// every key it finds read back, a key written and found again after a round trip through the
// text, and the setup record read from the same bytes as a file.
#include "platform/os/Gb2312.h"
#include "platform/os/IniProfile.h"
#include "setup/SetupInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* world = nullptr;

void exercise(const QString& text) {
    cw::IniProfile profile = cw::IniProfile::fromText(text);
    QString section;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1);
            (void)profile.hasSection(section);
            continue;
        }
        const QString key = line.section(QLatin1Char('='), 0, 0);
        (void)profile.readString(section, key, QStringLiteral("default"));
        (void)profile.readInteger(section, key, -1);
        (void)profile.hasKey(section, key);
    }
    // A key the program writes reads back as written, whatever the rest of the file holds.
    const QString value = QStringLiteral("~/Cashwren");
    profile.writeString(QStringLiteral("Setup Paramer"), QStringLiteral("SetupPath"), value);
    if (profile.readString(QStringLiteral("Setup Paramer"), QStringLiteral("SetupPath")) != value)
        std::abort();
    const cw::IniProfile again = cw::IniProfile::fromText(profile.text());
    if (again.readString(QStringLiteral("setup paramer"), QStringLiteral("setuppath")) != value)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new QTemporaryDir;
    return world->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise(cw::Gb2312::decode(bytes));
    exercise(QString::fromUtf8(bytes));

    const QString config = world->filePath(QStringLiteral("Install.cfg"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const SetupInfo info = ReadSetupConfig(config);
    // The record's texts keep to their capacities in the code page.
    if (cw::Gb2312::byteLength(info.AppName) > 80 || cw::Gb2312::byteLength(info.SetupPath) > 50 ||
        !info.PublishTime.isValid())
        std::abort();
    return 0;
}
