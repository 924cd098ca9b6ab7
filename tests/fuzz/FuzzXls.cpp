// The xls reader on raw bytes, compound document and records alike: a read either gives rows
// or an error with a message and no rows; never a crash, a hang, a leak or an allocation beyond
// what the bytes can hold.
#include "platform/sheet/XlsReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<cw::sheet::SheetRow> rows;
    const cw::Status status =
        cw::sheet::readXls(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), rows, {});
    if (!status.isOk() && status.message().isEmpty())
        std::abort();
    for (const cw::sheet::SheetRow& row : rows) {
        if (row.line <= 0 || row.cells.isEmpty())
            std::abort();
    }
    return 0;
}
