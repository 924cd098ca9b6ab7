#pragma once

#include "platform/widgets/NavBar.h"

#include <QStringList>

// What a navigation bar shows, for comparing with the rows it was built from.

// The captions of the bar's headers, top to bottom.
inline QStringList headerCaptions(const cw::NavBar& bar) {
    QStringList captions;
    for (const cw::NavBarGroup* header : bar.headers())
        captions.append(header->caption());
    return captions;
}

// The captions of one header's entries, in order.
inline QStringList itemCaptions(const cw::NavBarGroup* header) {
    QStringList captions;
    for (const cw::NavBarItem* item : header->items())
        captions.append(item->caption());
    return captions;
}
