#include "main/app/uWaitForm.h"

#include "main/controls/PimColors.h"

#include <QLabel>

TfmWaitForm* fmWaitForm = nullptr;

TfmWaitForm::TfmWaitForm(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmWaitForm"));
    setWindowTitle(QStringLiteral("消息"));
    // A caption but no close box: the window goes away when the work is done, not on request.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(403, 68);

    lbmsg = new QLabel(QStringLiteral("正在进行数据处理，请稍等"), this);
    lbmsg->setObjectName(QStringLiteral("lbmsg"));
    lbmsg->setGeometry(100, 16, 192, 16);
    QFont messageFont = font();
    messageFont.setPixelSize(16);
    lbmsg->setFont(messageFont);
    QPalette green = lbmsg->palette();
    green.setColor(QPalette::WindowText, pim::clGreen);
    lbmsg->setPalette(green);
}
