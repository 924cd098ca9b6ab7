/*
 * Builds the finish page, fills its texts from the setup record on each showing, and acts on its
 * boxes when it ends. The Finish button, Esc and the close box all reach done. done launches the
 * ticked items, marks the setup finished and closes the host, so the close asks nothing. Only an
 * ending begun by the host skips the launches.
 */
#include "setup/uFinish.h"

#include "platform/core/AppPaths.h"
#include "platform/os/Shell.h"
#include "setup/SetupInfo.h"
#include "setup/uMainForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmFinish::TfmFinish(TfmMainForm* host) : SetupPage(host, QStringLiteral("fmFinish"), QSize(492, 308)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto* panel = new QWidget(this);
    paintWhite(panel);
    auto* top = new QHBoxLayout(panel);
    top->setContentsMargins(0, 0, 0, 0);
    // The picture is drawn for 174 by 250 and its width is fixed to match; the label scales its
    // contents to the height it gets.
    QLabel* picture = sidePicture(panel, QSize(174, 250));
    picture->setFixedWidth(174);
    top->addWidget(picture);
    auto* text = new QVBoxLayout();
    text->setContentsMargins(12, 16, 12, 8);
    auto* lblTitle = new QLabel(QStringLiteral("安装完成"), panel);
    lblTitle->setFont(SetupFont(16, true));
    lbInfo = new QLabel(panel);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    auto* lblHint = new QLabel(QStringLiteral("请使用鼠标单击\"完成\"退出安装。"), panel);
    chkbRun = new QCheckBox(panel);
    chkbRun->setObjectName(QStringLiteral("chkbRun"));
    // Both boxes start ticked; refresh hides the read-me box when there is no file.
    chkbRun->setChecked(true);
    chkbReadme = new QCheckBox(QStringLiteral("阅读最新说明文档 README.TXT"), panel);
    chkbReadme->setObjectName(QStringLiteral("chkbReadme"));
    chkbReadme->setChecked(true);
    text->addWidget(lblTitle);
    text->addSpacing(12);
    text->addWidget(lbInfo);
    text->addWidget(lblHint);
    text->addStretch(1);
    text->addWidget(chkbRun);
    text->addWidget(chkbReadme);
    text->addStretch(1);
    top->addLayout(text, 1);
    outer->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 8, 12, 0);
    buttons->addStretch(1);
    BnFinish = new QPushButton(QStringLiteral("完成(&F)"), this);
    BnFinish->setObjectName(QStringLiteral("BnFinish"));
    BnFinish->setDefault(true);
    buttons->addWidget(BnFinish);
    outer->addLayout(buttons);
    connect(BnFinish, &QPushButton::clicked, this, [this] { done(prNext); });
}

QString TfmFinish::readmePath() const {
    // underFolder gives nothing when the name cannot be placed under SetupPath. The empty path
    // then names no file, so the read-me box stays hidden.
    return cw::AppPaths::underFolder(info().SetupPath, QStringLiteral("\\Readme.txt")).value_or(QString());
}

void TfmFinish::refresh() {
    lbInfo->setText(QStringLiteral("“%1” 已经安装到您的计算机上。").arg(info().AppName.text()));
    chkbRun->setText(QStringLiteral("退出后运行 “%1”").arg(info().AppName.text()));
    // Checked again on every showing, against the current SetupPath.
    chkbReadme->setVisible(QFileInfo(readmePath()).isFile());
}

void TfmFinish::reject() {
    // Esc and the close box finish the setup like the button.
    done(prNext);
}

void TfmFinish::done(int result) {
    // The host is closing, so nothing is started.
    if (endingForHost()) {
        SetupPage::done(result);
        return;
    }
    const QString folder = info().SetupPath;
    if (chkbRun->isChecked()) {
        // The program starts only when it resolves under the folder and MainFileName is not empty,
        // with the folder as its working folder.
        if (const auto program = cw::AppPaths::underFolder(folder, info().MainFileName);
            program && !info().MainFileName.isEmpty())
            cw::Shell::open(*program, {}, folder);
    }
    // isVisibleTo reads the box's own visibility as refresh set it, so a hidden box is not acted
    // on even when ticked.
    if (chkbReadme->isVisibleTo(this) && chkbReadme->isChecked())
        cw::Shell::open(QStringLiteral("notepad.exe"), {readmePath()}, folder);
    // Set before the host closes, so its close event asks no abort question.
    SetupFinished = true;
    SetupPage::done(result);
    // The page is hidden by now, so the host's endForHost call on it returns at once. showPage
    // then sees the host ended and posts nothing after this page.
    host()->close();
}
