/*
 * Builds the target-folder page, which shows and checks the folder held in the shared setup
 * record. The constructor lays out the explanation, a group showing the current folder with a
 * Browse button, and wires Browse and the inherited Next button to this page. refresh copies
 * AppName and SetupPath from the record into the labels. Browse seeds the reusable chooser dialog
 * with SetupPath and, on OK, writes the normalised choice back. Next checks the record's path in a
 * fixed order (room for every file, exists or can be made, writable) and ends the page with prNext
 * only when all three pass.
 */
#include "setup/uSetPath.h"

#include "platform/core/AppPaths.h"
#include "setup/MessageBoxes.h"
#include "setup/SetupInfo.h"
#include "setup/TargetFolder.h"
#include "setup/uMainForm.h"
#include "setup/uSetPath_Select.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmSetPath::TfmSetPath(TfmMainForm* host)
    : WizardPage(host, QStringLiteral("fmSetPath"), QStringLiteral("选择目的位置"),
                 QStringLiteral("选择安装程序安装文件的文件夹。"), true),
      fmSetPath_Select(new TfmSetPath_Select(this, host->Info)) {
    lbInfo = addLine(QStringLiteral("安装程序将在以下文件夹中安装“%s” "));
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    body()->addSpacing(8);
    addLine(QStringLiteral("要安装到此文件夹，请单击“下一步”。要安装到其它文件夹，请单击“浏览”，然"));
    addLine(QStringLiteral("后选择其它文件夹。"));
    body()->addStretch(1);
    auto* group = new QGroupBox(QStringLiteral("目的文件夹"), this);
    auto* row = new QHBoxLayout(group);
    LblOfPath = new QLabel(group);
    LblOfPath->setObjectName(QStringLiteral("LblOfPath"));
    LblOfPath->setMinimumWidth(300);
    BnBrowse = new QPushButton(QStringLiteral("浏览(&R)..."), group);
    BnBrowse->setObjectName(QStringLiteral("BnBrowse"));
    BnBrowse->setAutoDefault(false);
    row->addWidget(LblOfPath, 1);
    row->addWidget(BnBrowse);
    body()->addWidget(group);
    connect(BnBrowse, &QPushButton::clicked, this, &TfmSetPath::BnBrowseClick);
    // Next is routed here so that the folder checks below decide whether the page ends.
    connect(BnNext, &QPushButton::clicked, this, &TfmSetPath::BnNextClick);
}

void TfmSetPath::refresh() {
    lbInfo->setText(QStringLiteral("安装程序将在以下文件夹中安装“%1” ").arg(info().AppName.text()));
    LblOfPath->setText(info().SetupPath);
}

void TfmSetPath::BnBrowseClick() {
    // The dialog is kept between uses, so its edit box is reset from the record each time; text
    // left by a cancelled browse is not shown again.
    fmSetPath_Select->EdtOfPath->setText(info().SetupPath);
    if (fmSetPath_Select->exec() != QDialog::Accepted)
        return;
    // A trailing separator is dropped, except on the root, which would otherwise become no folder.
    info().SetupPath = cw::AppPaths::systemFolder(fmSetPath_Select->EdtOfPath->text().trimmed());
    LblOfPath->setText(info().SetupPath);
}

// The folder is taken whole or not at all: one the setup could not fill is refused here, before
// anything is written.
void TfmSetPath::BnNextClick() {
    const QString path = info().SetupPath;
    // The length check comes first so that no folder is created for a path that would be refused
    // anyway; an empty path skips it and is caught just below.
    if (!path.isEmpty() && !TargetFolder::leavesRoomForEveryFile(path)) {
        MsgInfo(TargetFolder::tooLongMessage(), 3, QStringLiteral("目录错误"));
        return;
    }
    // An existing folder passes without anything being made; otherwise mkpath must succeed, and an
    // empty path always fails here.
    if (path.isEmpty() || !(QFileInfo(path).isDir() || QDir().mkpath(path))) {
        MsgInfo(QStringLiteral("目标文件夹创建错误，请重新选择一个正确的文件夹！"), 3,
                QStringLiteral("目录创建错误"));
        return;
    }
    if (!TargetFolder::canWriteInto(path)) {
        MsgInfo(QStringLiteral("不能在目标文件夹“%1”中写入文件，请选择另一个文件夹！").arg(path), 3,
                QStringLiteral("目录错误"));
        return;
    }
    done(prNext);
}
