// The grid configuration mini-language: the list split at every delimiter, key and value lookup,
// the number readers, and the whole applier on a real grid.
#include "main/app/GridStr.h"
#include "main/app/GridStrParser.h"
#include "platform/datawidgets/DataGrid.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

namespace {
cw::DataGrid* grid = nullptr;
} // namespace

// The application and the grid live until the process ends and are never destroyed: tearing the
// toolkit down from the exit handlers, after its own statics are gone, is not something to test.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    grid = new cw::DataGrid;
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
    ApplyGridStr(grid, text);
    return 0;
}
