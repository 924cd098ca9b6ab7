#include "platform/web/EngineLoader.h"

#include "platform/web/EngineView.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>

QT_BEGIN_NAMESPACE
// Exported by Qt's GUI library (its private header declares it): the context every OpenGL
// context of the program shares with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace cw {

namespace {

// The engine draws its pages in OpenGL contexts that share with one global context. A program
// that links the engine has Qt make that context as the application object is made
// (Qt::AA_ShareOpenGLContexts), which loads the graphics drivers at every start; this one makes
// it only now, before the engine's library is loaded, since that library looks for it as it
// loads. (The attribute itself cannot be set any more once the application object exists, and
// the views need only the context.) Without a context (no OpenGL, as under the offscreen
// platform) the engine draws in software.
void shareGraphicsContext() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

} // namespace

EngineLibrary* loadEngineLibrary(QString* error) {
    static QString failure;
    static EngineLibrary* const library = []() -> EngineLibrary* {
        shareGraphicsContext();
        QPluginLoader loader(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QLatin1String(CW_ENGINE_LIBRARY));
        auto* found = qobject_cast<EngineLibrary*>(loader.instance());
        if (!found)
            failure = loader.errorString();
        return found;
    }();
    if (!library && error)
        *error = failure;
    return library;
}

} // namespace cw
