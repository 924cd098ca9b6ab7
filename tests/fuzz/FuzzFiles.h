#pragma once

// What the fuzz targets that read their input from a file share.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace cw::fuzz {

// A temporary folder for the inputs, in memory where the system offers it: the writers sync every
// file they commit.
inline QTemporaryDir* makeInputFolder() {
    return QDir(QStringLiteral("/dev/shm")).exists()
               ? new QTemporaryDir(QStringLiteral("/dev/shm/cw-fuzz-XXXXXX"))
               : new QTemporaryDir;
}

// Writes the fuzzer's bytes to `path` whole; a failure to write is no finding of the code under
// test, so the run stops.
inline void writeInput(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile input(path);
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        input.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
}

} // namespace cw::fuzz
