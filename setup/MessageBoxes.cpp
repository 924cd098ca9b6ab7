/*
 * Shows a modal message of the given kind and caption, either with only an OK button or asking yes
 * or no.
 */
#include "setup/MessageBoxes.h"

#include "platform/widgets/MessageBox.h"

void MsgInfo(const QString& text, int kind, const QString& caption) {
    cw::MessageBox::show(cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::Ok));
}

// True only when the answer is Yes; any other answer counts as no.
bool MsgAsk(const QString& text, int kind, const QString& caption) {
    return cw::MessageBox::show(cw::MessageBox::forKind(text, kind, caption, cw::MessageButtons::YesNo)) ==
           cw::MessageAnswer::Yes;
}
