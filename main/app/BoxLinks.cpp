/*
 * Binds boxes to fields and sends each refusal to the program's error box; CommitBoxes goes
 * through a window's links in turn and stops at the first refusal.
 */
#include "main/app/BoxLinks.h"

#include "main/app/Refusal.h"
#include "platform/datawidgets/FieldLink.h"

#include <QWidget>

cw::FieldLink* LinkBox(QWidget* box, cw::data::DataSource* source, const QString& column) {
    auto* link = new cw::FieldLink(box, source, column);
    QObject::connect(link, &cw::FieldLink::refused, box,
                     [box](const cw::Status& reason) { TellRefusal(reason, box->window()); });
    return link;
}

bool CommitBoxes(QWidget* window) {
    for (cw::FieldLink* link : window->findChildren<cw::FieldLink*>()) {
        // A refusal makes TellRefusal answer false, so the links after it are left uncommitted.
        if (!TellRefusal(link->commit(), window))
            return false;
    }
    return true;
}
