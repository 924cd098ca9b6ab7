// The entry of the engine library: the panes load it through QPluginLoader and ask it for views.
#include "platform/web/EngineView.h"
#include "platform/web/engine/EnginePageView.h"

#include <QObject>

namespace cw {

class EnginePlugin final : public QObject, public EngineLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CW_ENGINE_LIBRARY_IID)
    Q_INTERFACES(cw::EngineLibrary)
public:
    EngineView* createView(EngineViewHost* host, QWidget* parent) override {
        return new EnginePageView(host, parent);
    }
};

} // namespace cw

#include "EnginePlugin.moc"
