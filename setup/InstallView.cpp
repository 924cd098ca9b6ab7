/*
 * Shows a status text and lets the window repaint before the caller goes on.
 */
#include "setup/InstallSteps.h"

#include <QCoreApplication>
#include <QLabel>

void InstallView::setStatus(const QString& text) const {
    lbInstallInfo->setText(text);
    QCoreApplication::processEvents();
}
