#include "platform/widgets/ProgramFont.h"

#include <QStringList>

namespace cw {

// Builds a pixel-sized font that tries SimSun first, then Noto Sans CJK SC.
QFont programFont(int pixelSize) {
    QFont font(QStringList{QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace cw
