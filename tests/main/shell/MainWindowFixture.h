#pragma once

#include "main/app/uDm.h"
#include "main/shell/uMain.h"
#include "platform/core/InstanceRegistry.h"
#include "platform/web/PlainWebPane.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TempInstall.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A main window over a fresh copy of the starter database. Tests change ToolsList and other rows
// through `install` before they call makeWindow(). The web panes are the light pane, and the
// window registers in a registry of its own, apart from programs the person runs.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cw::WebPane::setFactory([](QWidget* parent) { return new cw::PlainWebPane(parent); });
        cw::InstanceRegistry::setRootOverride(registryRoot.path());
        cw::MessageBox::clearShown();
    }

    void TearDown() override {
        window.reset();
        delete fmdm;
        cw::WebPane::setFactory({});
        cw::InstanceRegistry::setRootOverride(QString());
        cw::MessageBox::clearShown();
    }

    // Opens the database (unless the test already did) and builds the window.
    TfmMain_TY& makeWindow() {
        if (!fmdm)
            fmdm = new Tfmdm;
        window = std::make_unique<TfmMain_TY>();
        return *window;
    }

    // Shows the window as the program's active window (the help key needs one).
    TfmMain_TY& showWindow() {
        TfmMain_TY& w = window ? *window : makeWindow();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

public:
    // Texts of the message boxes shown so far.
    static QStringList shownTexts() { return cw::test::shownTexts(); }

protected:
    QString pageAddress(const QString& relative) const {
        return QStringLiteral("file://") + install.folder() + relative;
    }

    cw::test::TempInstall install;
    QTemporaryDir registryRoot;
    std::unique_ptr<TfmMain_TY> window;
};
