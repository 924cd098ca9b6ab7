// Put into the staged program by the start benchmark (LD_PRELOAD), so that the program measured
// is the one a person runs. It says on standard output, one word a line, when the main window is
// first on the screen ("shown") and when the client pane first reports a loaded page ("loaded");
// given "open CODE" on standard input, it chooses the menu entry of that navigation code, as a
// person would, and says "opened" once the command has run. It only looks and chooses.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("fmMain_TY"))
            return widget;
    }
    return nullptr;
}

class Probe final : public QObject {
public:
    explicit Probe(QObject* parent) : QObject(parent) {
        qApp->installEventFilter(this);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            if (!m_shown || !reportLoaded())
                return;
            poll->stop();
        });
        poll->start(10);
        auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input, &QSocketNotifier::activated, this, [this, input] { readCommand(input); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_shown && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed() && window->objectName() == QLatin1String("fmMain_TYWindow")) {
                m_shown = true;
                say("shown");
            }
        }
        return false;
    }

private:
    bool reportLoaded() {
        QWidget* window = mainWindow();
        if (!window)
            return false;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("目前已连接到:"))) {
                say("loaded");
                return true;
            }
        }
        return false;
    }

    void readCommand(QSocketNotifier* input) {
        char line[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        int code = 0;
        if (std::sscanf(line, "open %d", &code) != 1 || !mainWindow())
            return;
        for (QAction* action : mainWindow()->findChildren<QAction*>()) {
            if (action->data().toInt() == code && !action->menu()) {
                action->trigger();
                say("opened");
                return;
            }
        }
    }

    bool m_shown = false;
};

void startProbe() {
    // The processes the program starts (the browser engine's) are measured as they would run.
    qunsetenv("LD_PRELOAD");
    new Probe(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
