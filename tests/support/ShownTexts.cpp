/*
 * Collects the text of each request MessageBox::shown() reports, keeping their order.
 */
#include "tests/support/ShownTexts.h"

#include "platform/widgets/MessageBox.h"

namespace cw::test {

QStringList shownTexts() {
    QStringList texts;
    for (const MessageRequest& request : MessageBox::shown())
        texts.append(request.text);
    return texts;
}

} // namespace cw::test
