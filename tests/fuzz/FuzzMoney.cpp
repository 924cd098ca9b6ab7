// The plain decimal money text: parsing never crashes, and every amount it accepts comes back
// from its plain text unchanged.
#include "platform/core/Money.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const std::optional<cw::Money> parsed = cw::Money::parse(text, separator);
        if (!parsed)
            continue;
        const QString plain = parsed->toPlainString();
        if (cw::Money::parse(plain) != parsed)
            std::abort();
        for (int decimals = 0; decimals <= 4; ++decimals)
            (void)parsed->toFixedString(decimals, decimals % 2 == 0);
    }
    return 0;
}
