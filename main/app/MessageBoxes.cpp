#include "main/app/MessageBoxes.h"

#include "platform/widgets/MessageBox.h"

void MsgInfo(const QString& text, int kind, const QString& caption, QWidget* owner) {
    cw::MessageRequest request = cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::Ok);
    request.owner = owner;
    cw::MessageBox::show(request);
}

namespace {

bool ask(const QString& text, int kind, const QString& caption, QWidget* owner, bool defaultNo) {
    cw::MessageRequest request = cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::YesNo);
    request.owner = owner;
    request.defaultNo = defaultNo;
    return cw::MessageBox::show(request) == cw::MessageAnswer::Yes;
}

} // namespace

bool MsgAsk(const QString& text, int kind, const QString& caption, QWidget* owner) {
    return ask(text, kind, caption, owner, false);
}

bool MsgAskDefaultNo(const QString& text, int kind, const QString& caption, QWidget* owner) {
    return ask(text, kind, caption, owner, true);
}
