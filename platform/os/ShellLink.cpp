/*
 * Writes a freedesktop launcher in place of a Windows shell link. launcherPath() maps the link
 * name to the .desktop file beside it. CreateShellLink() builds the entry text: the Exec line is
 * quoted through execArgument(), other values go through stringValue(), and optional lines come
 * only from non-empty LauncherDetails fields. The file is written atomically and then marked
 * executable for its owner.
 */
#include "platform/os/ShellLink.h"

#include "platform/core/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace cw {
namespace {
// One argument of an Exec line: quoted, with the characters the launcher format reserves inside
// quotes escaped, then escaped once more as the format's strings are.
QString execArgument(const QString& argument) {
    // Example: a"b first becomes a\"b, then "a\"b" once quoted, then "a\\"b" after backslashes are
    // doubled. A % becomes %% so the launcher does not read it as a field code.
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return quoted;
}
// A plain string value: no line breaks, backslashes escaped.
QString stringValue(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return value;
}
} // namespace

// Example: /x/Caption.lnk gives /x/Caption.desktop, and /x/a.b.lnk gives /x/a.b.desktop. A name
// without the .lnk suffix keeps its whole name, so /x/foo.txt gives /x/foo.txt.desktop.
QString launcherPath(const QString& linkFile) {
    const QFileInfo info(linkFile);
    const QString name = info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0
                             ? info.completeBaseName()
                             : info.fileName();
    return info.path() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

Status CreateShellLink(const QString& target, const QString& linkFile, const QString& arguments,
                       const LauncherDetails& details) {
    const QFileInfo targetInfo(target);
    // The caption is the launcher file's own base name, so the menu name matches the file name.
    const QString caption = QFileInfo(launcherPath(linkFile)).completeBaseName();
    // A target that is not executable opens through xdg-open, which passes it to its default
    // application.
    QString exec = targetInfo.isExecutable()
                       ? execArgument(targetInfo.absoluteFilePath())
                       : QStringLiteral("xdg-open ") + execArgument(targetInfo.absoluteFilePath());
    if (!arguments.isEmpty())
        exec += QLatin1Char(' ') + execArgument(arguments);
    QString content = QStringLiteral("[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Name=%1\n")
                          .arg(stringValue(caption));
    // The order of this table fixes the order of the optional lines in the file.
    const std::pair<const char*, const QString*> optional[] = {
        {"Name[zh_CN]", &details.localName},       {"Comment", &details.comment},
        {"Comment[zh_CN]", &details.localComment}, {"Icon", &details.icon},
        {"Categories", &details.categories},
    };
    for (const auto& [key, value] : optional) {
        if (!value->isEmpty())
            content += QLatin1String(key) + QLatin1Char('=') + stringValue(*value) + QLatin1Char('\n');
    }
    content += QStringLiteral("Exec=%1\n"
                              "Path=%2\n"
                              "Terminal=false\n")
                   .arg(exec, stringValue(targetInfo.absolutePath()));
    const QString path = launcherPath(linkFile);
    // When the write fails its Status is returned, and the permissions step is never reached.
    if (Status s = AtomicFile::writeAll(path, content.toUtf8()); !s)
        return s;
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return Status::ok();
}

} // namespace cw
