// mkpackage: builds a setup package (X.dat) and its configuration (X.cfg) from a folder laid out
// like an installation. Every file under the folder becomes one entry, named by its path relative
// to the folder with backslashes ("\tallyo", "\data\starter.mdb"), with its size and last-write
// time; entries are stored in name order.
#include "platform/core/AtomicFile.h"
#include "platform/os/DosDateTime.h"
#include "platform/os/Gb2312.h"
#include "platform/os/IniProfile.h"
#include "setup/PackageFormat.h"
#include "setup/SetupConfigNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Prints the message to standard error after the "mkpackage:" prefix and returns 1, so main can
// fail and exit in one statement.
int fail(const QString& message) {
    std::fprintf(stderr, "mkpackage: %s\n", qPrintable(message));
    return 1;
}

// One file to pack. path is where collect found it on disk and is what gets opened; name is what
// the entry stores and what the sort uses.
struct Source {
    QString path;
    QString name;
};

// Walks folder and all its subfolders, taking hidden files but not directories. A file is skipped
// only when its relative path with '/' exactly matches an excluded entry, case-sensitively.
// Excluding a folder name alone therefore keeps its files. Example: "pkg/data/starter.mdb" gives
// relative "data/starter.mdb" and name "\data\starter.mdb".
QList<Source> collect(const QString& folder, const QStringList& excluded) {
    QList<Source> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (excluded.contains(relative))
            continue;
        files.append(
            {path, QLatin1Char('\\') + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'))});
    }
    // Sorting by name, not by directory order, gives the same entry order on every run on any file
    // system. The comparison is QString's, by UTF-16 code unit.
    std::sort(files.begin(), files.end(), [](const Source& a, const Source& b) { return a.name < b.name; });
    return files;
}

// Writes a header with the entry count, then, for each file, an entry record (encoded name, size,
// DOS time) followed at once by its bytes. Every failure returns before commit, so the writer's
// output is never committed for a partial package.
cw::Status writePackage(const QList<Source>& files, const QString& target) {
    cw::AtomicWriter out(target);
    if (cw::Status s = out.open(); !s)
        return s;
    if (cw::Status s = out.write(PackageFormat::header(qint32(files.size()))); !s)
        return s;
    for (const Source& file : files) {
        // Names are stored as GB2312 bytes, and the capacity check is on the encoded length, not
        // on the character count.
        const QByteArray name = cw::Gb2312::encode(file.name);
        if (name.size() > PackageFormat::kNameCapacity)
            return cw::Status::error(QStringLiteral("name longer than 200 bytes: ") + file.name);
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly))
            return cw::Status::error(QStringLiteral("cannot read ") + file.path);
        // The size is stored as a qint32, so a file above 2147483647 bytes is refused before its
        // entry is written.
        if (in.size() > std::numeric_limits<qint32>::max())
            return cw::Status::error(QStringLiteral("file larger than 2 GB: ") + file.path);
        const quint32 time = cw::DosDateTime::fromDateTime(QFileInfo(file.path).lastModified());
        // The entry records the size seen when the file was opened. The copy below must then write
        // exactly that many bytes, or every later entry would be read at the wrong offset.
        if (cw::Status s = out.write(PackageFormat::entry(name, qint32(in.size()), time)); !s)
            return s;
        // Copies in chunks of 1 << 16 = 65536 bytes, so a large file is never held whole in
        // memory. An empty chunk before atEnd means the read failed.
        qint64 copied = 0;
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 16);
            if (chunk.isEmpty())
                return cw::Status::error(QStringLiteral("cannot read ") + file.path);
            copied += chunk.size();
            if (cw::Status s = out.write(chunk); !s)
                return s;
        }
        // If the file grew or shrank after its size went into the entry, the recorded size no
        // longer matches the bytes that follow, so packing stops.
        if (copied != in.size())
            return cw::Status::error(QStringLiteral("file changed while packing: ") + file.path);
    }
    return out.commit();
}

// Writes the count under kCount, then numbered keys starting at 1. Each argument splits at its
// first '=': "Tallyo=\tallyo" gives caption "Tallyo" and file "\tallyo". "A=b=c" gives file "b=c".
// An argument without '=' becomes a caption with an empty file name.
void addShortcuts(cw::IniProfile& cfg, const QString& section, const QStringList& shortcuts) {
    cfg.writeString(section, SetupConfigNames::kCount, QString::number(shortcuts.size()));
    for (qsizetype i = 0; i < shortcuts.size(); ++i) {
        const QString caption = shortcuts.at(i).section(QLatin1Char('='), 0, 0);
        const QString fileName = shortcuts.at(i).section(QLatin1Char('='), 1);
        cfg.writeString(section, SetupConfigNames::fileNameKey(int(i + 1)), fileName);
        cfg.writeString(section, SetupConfigNames::captionKey(int(i + 1)), caption);
    }
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds OUTPUT.dat and OUTPUT.cfg from the files under FOLDER."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("the folder to pack"));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"),
                                 QStringLiteral("the package's path without extension"));
    const QCommandLineOption name({QStringLiteral("name")}, QStringLiteral("AppName"),
                                  QStringLiteral("text"));
    const QCommandLineOption version({QStringLiteral("version")}, QStringLiteral("AppVersion"),
                                     QStringLiteral("text"));
    const QCommandLineOption publish({QStringLiteral("publish-time")}, QStringLiteral("PublishTime"),
                                     QStringLiteral("text"));
    const QCommandLineOption mainFile({QStringLiteral("main")}, QStringLiteral("MainFileName, e.g. \\tallyo"),
                                      QStringLiteral("name"));
    const QCommandLineOption setupPath({QStringLiteral("setup-path")},
                                       QStringLiteral("proposed installation folder"),
                                       QStringLiteral("folder"));
    const QCommandLineOption group({QStringLiteral("group")}, QStringLiteral("proposed program folder"),
                                   QStringLiteral("name"));
    const QCommandLineOption shortcut({QStringLiteral("shortcut")},
                                      QStringLiteral("program-folder launcher CAPTION=\\file (repeatable)"),
                                      QStringLiteral("caption=file"));
    const QCommandLineOption desktop({QStringLiteral("desktop")},
                                     QStringLiteral("desktop launcher CAPTION=\\file (repeatable)"),
                                     QStringLiteral("caption=file"));
    const QCommandLineOption icon(
        {QStringLiteral("icon")},
        QStringLiteral("the launchers' picture, a file of FOLDER, e.g. \\pages\\logo.svg"),
        QStringLiteral("file"));
    const QCommandLineOption iconName({QStringLiteral("icon-name")},
                                      QStringLiteral("the picture's name in the icon theme"),
                                      QStringLiteral("name"));
    const QCommandLineOption categories(
        {QStringLiteral("categories")},
        QStringLiteral("the launchers' menu categories, e.g. Office;Finance;"), QStringLiteral("list"));
    const QCommandLineOption localName({QStringLiteral("local-name")},
                                       QStringLiteral("the launchers' Chinese name"), QStringLiteral("text"));
    const QCommandLineOption comment({QStringLiteral("comment")}, QStringLiteral("the launchers' comment"),
                                     QStringLiteral("text"));
    const QCommandLineOption localComment({QStringLiteral("local-comment")},
                                          QStringLiteral("the launchers' Chinese comment"),
                                          QStringLiteral("text"));
    const QCommandLineOption exclude(
        {QStringLiteral("exclude")},
        QStringLiteral("a file of FOLDER, relative with '/', left out (repeatable)"), QStringLiteral("path"));
    parser.addOptions({name, version, publish, mainFile, setupPath, group, shortcut, desktop, icon, iconName,
                       categories, localName, comment, localComment, exclude});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // showHelp ends the process with exit code 2, so the lines below always have exactly two
    // positional arguments.
    if (args.size() != 2)
        parser.showHelp(2);
    const QString folder = args.at(0);
    const QString output = args.at(1);
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("not a folder: ") + folder);

    // The .dat is written first. If packing fails, main returns before any .cfg is saved.
    if (cw::Status s = writePackage(collect(folder, parser.values(exclude)), output + QStringLiteral(".dat"));
        !s)
        return fail(s.message());

    using namespace SetupConfigNames;
    cw::IniProfile cfg;
    // The application name, version, main file, setup path and group are written even when their
    // option is absent, as empty strings. The publish time, shortcuts and launcher keys are
    // written only when given.
    cfg.writeString(kApplication, kAppName, parser.value(name));
    cfg.writeString(kApplication, kAppVersion, parser.value(version));
    if (parser.isSet(publish))
        cfg.writeString(kApplication, kPublishTime, parser.value(publish));
    cfg.writeString(kApplication, kMainFileName, parser.value(mainFile));
    cfg.writeString(kSetupParameters, kSetupPath, parser.value(setupPath));
    cfg.writeString(kSetupParameters, kProgramGroup, parser.value(group));
    if (parser.isSet(shortcut))
        addShortcuts(cfg, kProgramGroupShortcuts, parser.values(shortcut));
    if (parser.isSet(desktop))
        addShortcuts(cfg, kDesktopShortcuts, parser.values(desktop));
    // Pairs each optional launcher option with its key in the kLauncher section, so the loop below
    // writes a key only when its option was set.
    const std::pair<const QCommandLineOption*, QLatin1String> launcher[] = {
        {&icon, kIcon},           {&iconName, kIconName}, {&categories, kCategories},
        {&localName, kLocalName}, {&comment, kComment},   {&localComment, kLocalComment},
    };
    for (const auto& [option, key] : launcher) {
        if (parser.isSet(*option))
            cfg.writeString(kLauncher, key, parser.value(*option));
    }
    // The configuration is saved in GB2312, the same encoding as the package's entry names.
    if (cw::Status s = cfg.save(output + QStringLiteral(".cfg"), cw::IniProfile::Encoding::Gb2312); !s)
        return fail(s.message());
    return 0;
}
