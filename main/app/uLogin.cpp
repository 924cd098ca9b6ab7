#include "main/app/uLogin.h"

#include "main/app/MessageBoxes.h"
#include "main/app/PasswordStore.h"
#include "main/app/ProductPicture.h"
#include "main/app/Refusal.h"
#include "main/controls/PasswordControls.h"
#include "main/controls/PimColors.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"
#include "main/app/uDm.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

namespace {

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// "Cashwren" becomes "C a s h w r e n": the title is set apart letter by letter.
QString spacedTitle() {
    const QString title = QApplication::applicationDisplayName();
    QStringList letters;
    for (const QChar c : title)
        letters << QString(c);
    return letters.join(QLatin1Char(' '));
}

} // namespace

TfmLogin::TfmLogin(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(QStringLiteral("登录"));
    // No window border: the panel's one-pixel frame is the window's edge.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(400, 138);
    QPalette white = palette();
    white.setColor(QPalette::Window, pim::clWhite);
    setPalette(white);
    setAutoFillBackground(true);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameStyle(QFrame::Box | QFrame::Plain);
    pnl1->setLineWidth(1);
    pnl1->setGeometry(0, 0, 400, 138);

    img1 = new QLabel(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, -11, 145, 145);
    img1->setPixmap(ProductPicture(145));
    img1->setAccessibleName(QApplication::applicationDisplayName());

    // The shadow first, so that the title is drawn over it.
    QFont titleFont = font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    lbl2 = new QLabel(spacedTitle(), pnl1);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(162, 18, 205, 20);
    lbl2->setFont(titleFont);
    setTextColor(lbl2, pim::clGray);
    lbl3 = new QLabel(spacedTitle(), pnl1);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    lbl3->setGeometry(161, 17, 205, 20);
    lbl3->setFont(titleFont);
    setTextColor(lbl3, pim::clBlack);

    lbl4 = new QLabel(siteAddress(), pnl1);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    QFont linkFont = font();
    linkFont.setUnderline(true);
    lbl4->setFont(linkFont);
    // At least its place in the design, and never so small that the address is cut off.
    const QSize fits = lbl4->sizeHint();
    lbl4->setGeometry(203, 55, std::max(126, fits.width()), std::max(12, fits.height()));
    setTextColor(lbl4, pim::clNavy);
    lbl4->setCursor(Qt::PointingHandCursor);
    lbl4->setAccessibleDescription(QStringLiteral("打开产品网站"));
    lbl4->installEventFilter(this);

    lbl1 = new QLabel(QStringLiteral("请输入密码："), pnl1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->move(156, 89);
    lbl1->adjustSize();

    // Wide enough to show a long password's stars whole; the buttons stand under it.
    PimEdit1 = MakePasswordEdit(QRect(226, 86, 155, 18), pim::clWhite, pnl1);
    PimEdit1->setObjectName(QStringLiteral("PimEdit1"));
    PimEdit1->setAccessibleName(QStringLiteral("请输入密码"));
    // Enter logs in: the box is the window's only stop, there is nowhere else to move on to.
    PimEdit1->setEnterAsTab(false);
    PimEdit1->installEventFilter(this);
    lbl1->setBuddy(PimEdit1);

    pimlog =
        MakeFlatSpeedButton(QStringLiteral("登录"), QRect(285, 110, 47, 20), pim::clNavy, std::nullopt, pnl1);
    pimlog->setObjectName(QStringLiteral("pimlog"));
    pimcancel =
        MakeFlatSpeedButton(QStringLiteral("取消"), QRect(334, 110, 47, 20), pim::clNavy, std::nullopt, pnl1);
    pimcancel->setObjectName(QStringLiteral("pimcancel"));
    connect(pimlog, &QToolButton::clicked, this, cw::guarded(this, [this] { pimlogClick(); }));
    connect(pimcancel, &QToolButton::clicked, this, &TfmLogin::pimcancelClick);

    PimEdit1->setFocus();
}

QString TfmLogin::siteAddress() {
    return QStringLiteral("www.cashwren.com");
}

bool TfmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PimEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (void)cw::runGuarded(this, [this] { pimlogClick(); });
            return true;
        }
    }
    if (watched == lbl4 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && lbl4->rect().contains(mouse->position().toPoint())) {
            lbl4Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmLogin::pimlogClick() {
    const QString typed = PimEdit1->text();
    QString stored;
    if (const cw::Status s = PasswordStore::read(fmdm->tblsyspass, &stored); !s) {
        MsgInfo(RefusalText(s), 2);
        return;
    }
    if (!PasswordStore::verify(stored, typed)) {
        MsgInfo(QStringLiteral("密码输入有误，请重新输入！"), 0);
        return;
    }
    // Clear text from an older file (or a hash of weaker settings) is replaced now that the
    // password is known. The login stands even if that fails; the next one tries again.
    if (PasswordStore::needsRehash(stored)) {
        if (const cw::Status s = PasswordStore::write(fmdm->tblsyspass, typed); !s)
            MsgInfo(QStringLiteral("密码未能改为加密保存：") + RefusalText(s), 1);
    }
    accept();
}

void TfmLogin::pimcancelClick() {
    reject();
}

// The system's default browser, as a person would type the address into it; whether it could be
// started is not this window's concern.
void TfmLogin::lbl4Click() {
    QDesktopServices::openUrl(QUrl::fromUserInput(lbl4->text()));
}
