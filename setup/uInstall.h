#pragma once

#include "setup/WizardPage.h"

#include <QEvent>

class QProgressBar;

// Starts the installation once the installation page is up; posted by the page to itself.
inline const QEvent::Type WM_INSTALL_START = QEvent::Type(QEvent::User + 101);

// The installation page: runs the four installation steps with a status line, file labels and a
// progress bar. Back and Next stay disabled. While the steps run, Cancel only marks the page; a
// successful installation ends the page with Next whatever was pressed. A failed one says so and
// asks the host to close, which asks whether to abort.
class TfmInstall final : public WizardPage {
    Q_OBJECT
public:
    explicit TfmInstall(TfmMainForm* host);

    QLabel* lbInstallInfo;
    QLabel* lbFileInfo;
    QLabel* lbFileSizeInfo;
    QProgressBar* pgsbInstall;

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    void reject() override;

private:
    void InstallStart();

    bool m_working = false;
};
