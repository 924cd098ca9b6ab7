// Tabular files: whatever the bytes, a read either gives rows (none blank, every cell trimmed)
// or an error with a message and no rows; never a crash, a hang or a leak. The bytes go through a
// file, as readSheet takes one, so that the CSV, xls and xlsx readers are all reached.
#include "platform/sheet/Sheet.h"
#include "tests/fuzz/FuzzFiles.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* world = nullptr;

QString inputPath() {
    return world->filePath(QStringLiteral("input"));
}

bool wellFormed(const cw::sheet::SheetRow& row) {
    bool anyValue = false;
    for (const QString& cell : row.cells) {
        if (cell != cell.trimmed())
            return false;
        anyValue = anyValue || !cell.isEmpty();
    }
    return row.line > 0 && anyValue;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = cw::fuzz::makeInputFolder();
    return world->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::fuzz::writeInput(inputPath(), data, size);
    cw::sheet::Sheet sheet;
    const cw::Status status = cw::sheet::readSheet(inputPath(), sheet);
    if (status.isOk() == sheet.rows.empty() || (!status.isOk() && status.message().isEmpty()))
        std::abort();
    for (const cw::sheet::SheetRow& row : sheet.rows) {
        if (!wellFormed(row))
            std::abort();
    }
    return 0;
}
