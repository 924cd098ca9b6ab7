/*
 * Builds the welcome page straight on SetupPage, laying out its own side picture, title, info and
 * hint text, and its own Next and Cancel row taken from nextButton and cancelButton. refresh puts
 * the application's name from the setup record into the info label.
 */
#include "setup/uWelcome.h"

#include "setup/SetupInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmWelcome::TfmWelcome(TfmMainForm* host) : SetupPage(host, QStringLiteral("fmWelcome"), QSize(419, 233)) {
    auto* outer = new QVBoxLayout(this);
    // No margins except 8 at the bottom, so the picture sits flush with the page's top and left
    // edges.
    outer->setContentsMargins(0, 0, 0, 8);
    auto* top = new QHBoxLayout();
    QLabel* picture = sidePicture(this, QSize(187, 196));
    // Fixing the size keeps the picture at 187×196 however much the text column beside it grows.
    picture->setFixedSize(187, 196);
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    text->setContentsMargins(8, 12, 12, 0);
    auto* lblTitle = new QLabel(QStringLiteral("欢迎使用安装向导"), this);
    lblTitle->setFont(SetupFont(16, true));
    lbInfo = new QLabel(this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    auto* lblHint = new QLabel(
        QStringLiteral("建议您在继续安装之前关闭其他所有应用程序。单击“下一步”继续，单击“取消”退出安装。"),
        this);
    lblHint->setWordWrap(true);
    text->addWidget(lblTitle);
    text->addSpacing(8);
    text->addWidget(lbInfo);
    text->addWidget(lblHint);
    text->addStretch(1);
    top->addLayout(text, 1);
    outer->addLayout(top, 1);

    auto* buttons = new QHBoxLayout();
    // The 12-pixel right margin matches the text column's, so the buttons line up with the text
    // above them.
    buttons->setContentsMargins(8, 0, 12, 0);
    buttons->addStretch(1);
    BnNext = nextButton();
    BnCancel = cancelButton();
    buttons->addWidget(BnNext);
    buttons->addSpacing(10);
    buttons->addWidget(BnCancel);
    outer->addLayout(buttons);
}

void TfmWelcome::refresh() {
    lbInfo->setText(QStringLiteral("安装向导将在您的计算机上安装“%1”。").arg(info().AppName.text()));
}
