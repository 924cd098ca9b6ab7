/*
 * Builds the ready-to-install page: fixed lines on going on, back or out, under one label that
 * refresh fills with the application's name from the setup record, so the name follows whatever
 * the record holds when the page is shown.
 */
#include "setup/uPrepare.h"

#include "setup/SetupInfo.h"

#include <QLabel>
#include <QVBoxLayout>

TfmPrepare::TfmPrepare(TfmMainForm* host)
    : WizardPage(host, QStringLiteral("fmPrepare"), QStringLiteral("开始安装"),
                 QStringLiteral("安装准备工作已就绪。")) {
    lbInfo = addLine(QString());
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    body()->addSpacing(12);
    addLine(QStringLiteral("请使用鼠标单击\"下一步\"开始安装..."));
    addLine(QStringLiteral("如果要安装到其它位置, 请单击\"上一步\"选择另一个文件夹"));
    addLine(QStringLiteral("如果您不想继续安装, 请单击\"取消\""));
    body()->addStretch(1);
}

void TfmPrepare::refresh() {
    lbInfo->setText(QStringLiteral("“%1”的安装已经准备就绪").arg(info().AppName.text()));
}
