/*
 * Builds the SetupInfo record from the configuration beside the setup. ReadSetupConfig reads the
 * Application and setup-parameter sections key by key. The publish time goes through a lenient
 * parser, and the proposed folder is mapped onto this system.
 */
#include "setup/SetupInfo.h"

#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/os/IniProfile.h"
#include "setup/SetupConfigNames.h"

#include <QLocale>

namespace {
// The configuration is written in the short date and time format of the system that made it;
// the forms a package builder writes by hand are accepted too.
QDateTime parsePublishTime(const QString& text) {
    // An absent key reads as empty, so a configuration without PublishTime is dated now.
    if (text.isEmpty())
        return cw::Clock::now();
    QDateTime time = QLocale::system().toDateTime(text, QLocale::ShortFormat);
    // The fixed forms are tried in order only while the earlier parses have failed, since the
    // check at the loop's top stops at the first success. A text that no form reads falls back to
    // now.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-M-d h:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd hh:mm"), QStringLiteral("yyyy-M-d")}) {
        if (time.isValid())
            break;
        time = QDateTime::fromString(text, format);
    }
    return time.isValid() ? time : cw::Clock::now();
}
} // namespace

SetupInfo ReadSetupConfig(const QString& ConfigPath) {
    const cw::IniProfile cfg = cw::IniProfile::load(ConfigPath, cw::IniProfile::Encoding::Gb2312);
    using namespace SetupConfigNames;
    SetupInfo info;
    info.AppName = cfg.readString(kApplication, kAppName);
    info.AppVersion = cfg.readString(kApplication, kAppVersion);
    info.PublishTime = parsePublishTime(cfg.readString(kApplication, kPublishTime));
    info.MainFileName = cfg.readString(kApplication, kMainFileName);
    const QString path = cfg.readString(kSetupParameters, kSetupPath);
    // Only a proposal that is not empty is mapped to this system's folder; an empty one stays
    // empty.
    info.SetupPath = path.isEmpty() ? QString() : cw::AppPaths::systemFolder(path);
    info.ProgramGroup = cfg.readString(kSetupParameters, kProgramGroup);
    return info;
}
