#pragma once

#include <QString>

// The sections and keys of the setup's configuration, as the package maker writes them and the
// setup reads them.
namespace SetupConfigNames {

inline constexpr QLatin1String kApplication("Application");
inline constexpr QLatin1String kAppName("AppName");
inline constexpr QLatin1String kAppVersion("AppVersion");
inline constexpr QLatin1String kPublishTime("PublishTime");
inline constexpr QLatin1String kMainFileName("MainFileName");

// Spelled as every configuration already carries it.
inline constexpr QLatin1String kSetupParameters("Setup Paramer");
inline constexpr QLatin1String kSetupPath("SetupPath");
inline constexpr QLatin1String kProgramGroup("ProgramGroup");

// What every launcher says besides its caption and file: a picture of the package (a file name
// under the installation folder, "\pages\logo.svg") installed as the icon IconName of the icon
// theme, the menu's Categories, a Chinese name and comments in English and Chinese.
inline constexpr QLatin1String kLauncher("Launcher");
inline constexpr QLatin1String kIcon("Icon");
inline constexpr QLatin1String kIconName("IconName");
inline constexpr QLatin1String kCategories("Categories");
inline constexpr QLatin1String kLocalName("LocalName");
inline constexpr QLatin1String kComment("Comment");
inline constexpr QLatin1String kLocalComment("LocalComment");

// The launcher sections: Count entries of FileName<i> and Caption<i>, i from 1.
inline constexpr QLatin1String kProgramGroupShortcuts("ProgramGroup Shortcut");
inline constexpr QLatin1String kDesktopShortcuts("Desktop Shortcut");
inline constexpr QLatin1String kCount("Count");
inline QString fileNameKey(int i) {
    return QStringLiteral("FileName%1").arg(i);
}
inline QString captionKey(int i) {
    return QStringLiteral("Caption%1").arg(i);
}

} // namespace SetupConfigNames
