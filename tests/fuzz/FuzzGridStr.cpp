// The grid configuration mini-language: the list split at every delimiter, key and value lookup,
// the number readers, and the whole applier on a real grid.
#include "main/GridStr.h"
#include "main/GridStrParser.h"
#include "platform/datawidgets/DataGrid.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar delimiter : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('/')}) {
        const QStringList list = GridStrParser::splitList(text, delimiter);
        for (const QString& element : list) {
            const QString value = GridStrParser::valueOf(list, GridStrParser::keyOf(element));
            (void)GridStrParser::integerOr(value, 10);
            (void)GridStrParser::booleanOr(value, true);
            (void)GridStrParser::withoutFrame(value);
        }
    }
    static cw::DataGrid grid;
    ApplyGridStr(&grid, text);
    return 0;
}
