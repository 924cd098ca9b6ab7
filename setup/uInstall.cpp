/*
 * Runs the installation from its page. Showing the page posts WM_INSTALL_START to itself, and
 * customEvent then calls InstallStart once the page is on screen. InstallStart copies the package
 * into SetupPath. Only after a successful copy does it register the product and create the
 * shortcuts and the uninstaller, reporting into the page's labels and progress bar.
 */
#include "setup/uInstall.h"

#include "setup/InstallSteps.h"
#include "setup/MessageBoxes.h"
#include "setup/uMainForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmInstall::TfmInstall(TfmMainForm* host)
    : WizardPage(host, QStringLiteral("fmInstall"), QStringLiteral("正在安装"),
                 QStringLiteral("安装程序正在进行安装...")) {
    lbInstallInfo = addLine(QStringLiteral("正在复制文件，请稍等..."));
    lbInstallInfo->setObjectName(QStringLiteral("lbInstallInfo"));
    body()->addSpacing(8);
    lbFileInfo = addLine(QString());
    lbFileInfo->setObjectName(QStringLiteral("lbFileInfo"));
    lbFileInfo->setVisible(false);
    lbFileSizeInfo = addLine(QString());
    lbFileSizeInfo->setObjectName(QStringLiteral("lbFileSizeInfo"));
    lbFileSizeInfo->setVisible(false);
    body()->addSpacing(8);
    pgsbInstall = new QProgressBar(this);
    pgsbInstall->setObjectName(QStringLiteral("pgsbInstall"));
    pgsbInstall->setAccessibleName(QStringLiteral("安装进度"));
    pgsbInstall->setRange(0, 100);
    pgsbInstall->setValue(0);
    pgsbInstall->setFixedWidth(448);
    body()->addWidget(pgsbInstall);
    body()->addStretch(1);
    BnPrior->setEnabled(false);
    BnNext->setEnabled(false);
}

void TfmInstall::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // Posted rather than called, so the steps run after the show handling has ended.
    QCoreApplication::postEvent(this, new QEvent(WM_INSTALL_START));
}

void TfmInstall::customEvent(QEvent* event) {
    if (event->type() == WM_INSTALL_START)
        InstallStart();
}

void TfmInstall::reject() {
    // A cancel while the steps run is not acted on: a successful installation ends with Next
    // whatever was pressed, and a failed one asks the abort question anyway.
    if (m_working)
        return;
    WizardPage::reject();
}

void TfmInstall::InstallStart() {
    const InstallView view{lbInstallInfo, lbFileInfo, lbFileSizeInfo, pgsbInstall};
    const SetupCompanions& companions = host()->companions();
    // Set before the steps, so a reject reaching the page meanwhile is dropped; it is cleared only
    // after the steps end.
    m_working = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Everything else waits on the copy: the three later steps run only after it succeeds, and
    // their own outcomes are not checked here.
    const bool copied = CopyPackageFiles(companions.PackagePath, info().SetupPath, view);
    if (copied) {
        RegisterApplication(info(), view);
        CreateShortcuts(info(), companions.ConfigPath, view);
        CreateUninstaller(info(), companions, view);
        // From here on, closing the setup asks nothing.
        SetupFinished = true;
    }
    // The cursor is restored and the flag cleared before either ending. The error message and the
    // abort question then appear with a normal cursor, on a page that answers Cancel.
    QApplication::restoreOverrideCursor();
    m_working = false;
    if (copied) {
        done(prNext);
        return;
    }
    MsgInfo(QStringLiteral("安装出现错误，不能完成安装，安装将中止！"), 2);
    // SetupFinished is still false, so the host asks whether to abort; answering no leaves the
    // person on this page.
    host()->close();
}
