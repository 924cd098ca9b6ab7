#include "main/events/uNoteTX.h"

#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/controls/PimColors.h"
#include "main/events/EventPictures.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/Transaction.h"
#include "platform/widgets/BoxPlacement.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfmNoteTx* fmNoteTx = nullptr;

namespace {

QString secondsLeft(int seconds) {
    return QString::number(seconds) + QStringLiteral("秒");
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Re-runs the statement the shared query holds; its callers' statements carry no parameters.
cw::Status rerun(cw::data::Query* query) {
    return ExecSql(query, query->sql());
}

} // namespace

TfmNoteTx::TfmNoteTx(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmNoteTx"));
    setWindowTitle(QStringLiteral("事件提醒"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(466, 324);

    lbl1 = new QLabel(QStringLiteral(" ====今天事件===="), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setFixedHeight(45);
    lbl1->setAlignment(Qt::AlignCenter);
    lbl1->setFont(ProgramFont(21));
    setTextColour(lbl1, pim::clBlue);

    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setFixedHeight(239);
    mmo1->setFont(ProgramFont(14));
    // Read-only but reachable by the keyboard, so that a screen reader can walk the lines.
    mmo1->setReadOnly(true);
    mmo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QPalette white = mmo1->palette();
    white.setColor(QPalette::Base, pim::clWhite);
    mmo1->setPalette(white);
    lbl1->setBuddy(mmo1); // names the list for assistive technology

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(AlarmClockPicture(30));
    img1->setFixedSize(30, 30);

    chk1 = new QCheckBox(QStringLiteral("我已经知道了"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    // The change of state, not the click: a screen reader's toggle and the keyboard tick the box
    // without clicking it, and each change comes once whatever ticked it.
    connect(chk1, &QCheckBox::toggled, this, cw::guarded(this, [this](bool checked) { chk1Click(checked); }));

    lbl2 = new QLabel(QStringLiteral("提示：本窗口将在15秒后自动关闭"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    // The seconds left are read out as its text changes, like any label's.
    txt1 = new QLabel(secondsLeft(kCountdownSeconds), this);
    txt1->setObjectName(QStringLiteral("txt1"));
    txt1->setMinimumWidth(txt1->fontMetrics().horizontalAdvance(secondsLeft(88)));
    setTextColour(txt1, pim::clRed);

    btn1 = new QPushButton(QStringLiteral("关闭"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setFlat(true);
    btn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btn1->setMinimumWidth(72);
    connect(btn1, &QPushButton::clicked, this, cw::guarded(this, [this] { btn1Click(); }));

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, cw::guarded(this, [this] { tmr1Timer(); }));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 0, 6, 0);
    bottom->setSpacing(8);
    bottom->addWidget(img1);
    bottom->addWidget(chk1);
    bottom->addStretch(1);
    bottom->addWidget(lbl2);
    bottom->addWidget(txt1);
    bottom->addWidget(btn1);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(lbl1);
    rows->addWidget(mmo1);
    rows->addLayout(bottom, 1);
}

TfmNoteTx::~TfmNoteTx() {
    if (fmdm)
        fmdm->qry1->close();
    if (fmNoteTx == this)
        fmNoteTx = nullptr;
}

void TfmNoteTx::ShowReminder() {
    if (isVisible())
        raise();
    else
        show();
}

void TfmNoteTx::hideEvent(QHideEvent* event) {
    // A hidden window counts nothing; the next showing starts again from 15.
    if (!event->spontaneous())
        tmr1->stop();
    QDialog::hideEvent(event);
}

void TfmNoteTx::FormShow() {
    // Over the program's window, wherever that stands.
    cw::BoxPlacement::centre(this, parentWidget());
    m_ticks = 0;
    // Each showing lists what is still to be acknowledged.
    {
        const QSignalBlocker quiet(chk1);
        chk1->setChecked(false);
    }
    chk1->setEnabled(true);
    txt1->setText(secondsLeft(kCountdownSeconds));
    tmr1->start(1000);
    FillReminderList();
}

void TfmNoteTx::FillReminderList() {
    mmo1->clear();
    cw::data::Query* query = fmdm->qry1;
    if (!query->isOpen() || !TellRefusal(rerun(query), this))
        return;
    QStringList lines;
    for (cw::Status moved = cw::Status::ok(); moved && !query->eof(); moved = query->next()) {
        // The event's own day where a person looks for it, and the day it reminds on, if any.
        const cw::data::Field& note = query->fieldByName(QStringLiteral("NoteDate"));
        QString head = QStringLiteral("[事项日期 ") +
                       cw::DateText::format(query->fieldByName(QStringLiteral("WriteDate")).asDateTime());
        if (!note.isNull() && note.asDateTime() != cw::DateText::zeroDateTime())
            head += QStringLiteral("，提醒日期 ") + cw::DateText::format(note.asDateTime());
        lines << head + QStringLiteral("]：>>") + query->fieldByName(QStringLiteral("Caption")).asString() +
                     QStringLiteral("<<");
        QString memo = query->fieldByName(QStringLiteral("Memo")).asString();
        memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines << QStringLiteral("    ") + memo;
    }
    mmo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfmNoteTx::tmr1Timer() {
    ++m_ticks;
    txt1->setText(secondsLeft(kCountdownSeconds - m_ticks));
    if (m_ticks >= kCountdownSeconds) {
        tmr1->stop();
        close();
    }
}

void TfmNoteTx::btn1Click() {
    cw::data::Query* query = fmdm->qry1;
    if (query->isOpen())
        TellRefusal(rerun(query), this);
    close();
}

// The box shows what is stored: ticked once the listed events are acknowledged, and then it
// stays so (the acknowledgement is not taken back); a tick that acknowledged nothing goes again.
void TfmNoteTx::chk1Click(bool checked) {
    if (!checked)
        return;
    const bool acknowledged = AcknowledgeReminders();
    if (acknowledged) {
        chk1->setEnabled(false);
        return;
    }
    const QSignalBlocker quiet(chk1);
    chk1->setChecked(false);
}

bool TfmNoteTx::AcknowledgeReminders() {
    cw::data::Query* query = fmdm->qry1;
    if (!query->isOpen())
        return false;
    // All listed events or none: a half-acknowledged list would remind of some events again.
    cw::data::Transaction transaction(fmdm->SysConn);
    cw::Status status = transaction.status();
    const QDateTime zero = cw::DateText::zeroDateTime();
    if (status)
        status = query->first();
    for (; status && !query->eof(); status = query->next()) {
        status = query->edit();
        if (status)
            status = query->fieldByName(QStringLiteral("NoteDate")).setValue(zero);
        if (status)
            status = query->post();
        if (!status)
            break;
    }
    if (status)
        status = transaction.commit();
    if (status)
        return true;
    if (query->state() != cw::data::DataSetState::Browse)
        query->cancel();
    transaction.rollback();
    TellRefusal(status, this);
    // The rows in memory may hold writes the rollback undid; a failing re-read leaves the query
    // closed, which the window treats as having nothing to list.
    (void)query->open();
    return false;
}
