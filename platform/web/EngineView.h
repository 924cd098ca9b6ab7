#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

// The browser engine lives in a library of its own (engine/), loaded when a pane is first to show
// a page of the web, so that a program showing only its own pages never maps the engine nor
// starts its processes. These interfaces are all that crosses between the panes and that library:
// no class of the panes is compiled into it, so the rules for addresses stay with the panes.
namespace cw {

// The pane's side of an engine view: it judges every page the engine is going to load and hears
// when a load ends.
class EngineViewHost {
public:
    // Whether the engine may load `url` in the view's main frame or one of its inner frames.
    virtual bool admits(const QUrl& url, bool isMainFrame) = 0;
    // A load of the main frame ended (failed or interrupted ones too) with `url` shown.
    virtual void loadEnded(const QUrl& url) = 0;

protected:
    ~EngineViewHost() = default;
};

// A view of the engine, a child widget of the pane that asked for it.
class EngineView {
public:
    virtual ~EngineView() = default;
    virtual QWidget* widget() = 0;
    // Loads a web address; the empty url loads the engine's empty page.
    virtual void load(const QUrl& url) = 0;
    // The address shown or being loaded; the engine's empty page is the empty url.
    virtual QUrl url() const = 0;
};

// What the engine library gives: views, each reporting to its host (which outlives it).
class EngineLibrary {
public:
    virtual ~EngineLibrary() = default;
    virtual EngineView* createView(EngineViewHost* host, QWidget* parent) = 0;
};

} // namespace cw

#define CW_ENGINE_LIBRARY_IID "cw.web.EngineLibrary/1"
Q_DECLARE_INTERFACE(cw::EngineLibrary, CW_ENGINE_LIBRARY_IID)
