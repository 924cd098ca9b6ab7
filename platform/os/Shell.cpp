/*
 * Starts a program, or hands a file to the desktop's default handler, as a detached process.
 * open() picks one of three paths: a file whose executable name is notepad (any case), an
 * executable file, or anything else. Each path ends in startDetached(). setDefaultHandler()
 * replaces the handler program that the notepad path and the fallback path use, until it is set
 * back to empty text.
 */
#include "platform/os/Shell.h"

#include "platform/core/AppPaths.h"

#include <QFileInfo>
#include <QProcess>

namespace cw::Shell {
namespace {
// A function-local static holds the override, so it is empty (meaning xdg-open) until
// setDefaultHandler() sets it.
QString& handlerOverride() {
    static QString program;
    return program;
}
QString defaultHandler() {
    return handlerOverride().isEmpty() ? QStringLiteral("xdg-open") : handlerOverride();
}
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // The started program reads standard input from the null device, not from this process's
    // input.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
} // namespace

bool open(const QString& file, const QStringList& arguments, const QString& workingFolder) {
    // Only the first argument, usually the document, goes to the handler; any further arguments
    // are dropped.
    if (AppPaths::executableName(file).compare(QLatin1String("notepad"), Qt::CaseInsensitive) == 0)
        return startDetached(defaultHandler(), arguments.mid(0, 1), workingFolder);
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        return startDetached(info.absoluteFilePath(), arguments, workingFolder);
    // A file that is not an executable goes to the handler as its sole argument, and `arguments`
    // are not passed.
    return startDetached(defaultHandler(), {file}, workingFolder);
}

void setDefaultHandler(const QString& program) {
    handlerOverride() = program;
}

} // namespace cw::Shell
