/*
 * Makes panes through a factory that can be swapped, or as ProgramWebPane by default, and turns
 * each address into either a load or the empty page plus a reason.
 */
#include "platform/web/WebPane.h"

#include "platform/core/AppPaths.h"
#include "platform/web/PaneAddress.h"
#include "platform/web/ProgramWebPane.h"

namespace cw {

namespace {
WebPane::Factory& installedFactory() {
    // A function-local static, so it exists at its first use; it stays empty until setFactory
    // installs one.
    static WebPane::Factory factory;
    return factory;
}
} // namespace

WebPane* WebPane::create(QWidget* parent) {
    if (installedFactory())
        return installedFactory()(parent);
    return new ProgramWebPane(parent);
}

void WebPane::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void WebPane::navigate(const QString& address) {
    const PaneAddress page = resolvePaneAddress(address, AppPaths::appFolder());
    if (page.shown()) {
        load(page.url);
        return;
    }
    blank();
    emit refused(page.reason);
}

} // namespace cw
