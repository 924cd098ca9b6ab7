#include "main/app/BoxLinks.h"

#include "main/app/MessageBoxes.h"
#include "platform/datawidgets/FieldLink.h"

#include <QWidget>

cw::FieldLink* LinkBox(QWidget* box, cw::data::DataSource* source, const QString& column) {
    auto* link = new cw::FieldLink(box, source, column);
    QObject::connect(link, &cw::FieldLink::refused, box,
                     [box](const QString& reason) { MsgInfo(reason, 2, QString(), box->window()); });
    return link;
}

bool CommitBoxes(QWidget* window) {
    for (cw::FieldLink* link : window->findChildren<cw::FieldLink*>()) {
        if (const cw::Status written = link->commit(); !written) {
            MsgInfo(written.message(), 2, QString(), window);
            return false;
        }
    }
    return true;
}
