/*
 * Wraps cw::MessageBox. Each function builds a request with forKind and its buttons, sets the
 * owner and shows it. The asking variants compare the answer with Yes, so any other answer counts
 * as No.
 */
#include "main/app/MessageBoxes.h"

#include "platform/widgets/MessageBox.h"

void MsgInfo(const QString& text, int kind, const QString& caption, QWidget* owner) {
    cw::MessageRequest request = cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::Ok);
    request.owner = owner;
    cw::MessageBox::show(request);
}

bool MsgAsk(const QString& text, int kind, const QString& caption, QWidget* owner) {
    cw::MessageRequest request = cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::YesNo);
    request.owner = owner;
    return cw::MessageBox::show(request) == cw::MessageAnswer::Yes;
}

bool MsgAskDefaultNo(const QString& text, int kind, QWidget* owner) {
    cw::MessageRequest request = cw::MessageBox::forKind(text, kind, QString(), cw::MessageButtons::YesNo);
    request.owner = owner;
    request.defaultNo = true;
    return cw::MessageBox::show(request) == cw::MessageAnswer::Yes;
}
