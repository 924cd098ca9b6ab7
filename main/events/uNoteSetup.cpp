#include "main/events/uNoteSetup.h"

#include "main/app/BoxLinks.h"
#include "main/app/MessageBoxes.h"
#include "main/controls/OptionalDateEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

template <class Picker> Picker* datePicker(QWidget* parent, const char* name) {
    auto* picker = new Picker(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

// A caption label; as the buddy of its box it names the box for assistive technology.
QLabel* caption(QWidget* parent, const char* name, const QString& text, QWidget* box) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(box);
    return label;
}

} // namespace

TfmNoteSetUp::TfmNoteSetUp(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmNoteSetUp"));
    setWindowTitle(QStringLiteral("事件设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(408, 318);

    dbedt1 = new QLineEdit(this);
    dbedt1->setObjectName(QStringLiteral("dbedt1"));
    dbmmo1 = new QPlainTextEdit(this);
    dbmmo1->setObjectName(QStringLiteral("dbmmo1"));
    dbmmo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    dbmmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dbmmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves between the boxes; it is not typed into the text.
    dbmmo1->setTabChangesFocus(true);
    dtpWrite = datePicker<QDateEdit>(this, "dtpWrite");
    ShowZeroDateEmpty(dtpWrite);
    // An acknowledged event's reminder day is day 0 of the date scale, shown empty; emptying the
    // box takes the reminder away.
    dtpnote = datePicker<OptionalDateEdit>(this, "dtpnote");

    lbl3 = caption(this, "lbl3", QStringLiteral("事项名称："), dbedt1);
    lbl4 = caption(this, "lbl4", QStringLiteral("事项内容："), dbmmo1);
    lbl1 = caption(this, "lbl1", QStringLiteral("事项日期："), dtpWrite);
    lbl2 = caption(this, "lbl2", QStringLiteral("提醒日期："), dtpnote);

    btn4 = new QPushButton(QStringLiteral("确定"), this);
    btn4->setObjectName(QStringLiteral("btn4"));
    btn4->setFlat(true);
    btn4->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(btn4, &QPushButton::clicked, this, &QDialog::accept);
    btn5 = new QPushButton(QStringLiteral("取消"), this);
    btn5->setObjectName(QStringLiteral("btn5"));
    btn5->setFlat(true);
    btn5->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(btn5, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // The name, the two days, then the text: the order in which a person fills them in.
    grid->addWidget(lbl3, 0, 0);
    grid->addWidget(dbedt1, 0, 1, 1, 3);
    grid->addWidget(lbl1, 1, 0);
    grid->addWidget(dtpWrite, 1, 1);
    grid->addWidget(lbl2, 1, 2, Qt::AlignRight);
    grid->addWidget(dtpnote, 1, 3);
    grid->addWidget(lbl4, 2, 0, Qt::AlignTop);
    grid->addWidget(dbmmo1, 2, 1, 1, 3);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn4);
    buttons->addWidget(btn5);
    grid->addLayout(buttons, 3, 0, 1, 4);

    // Tab follows the reading order; the name comes first and has the focus when the dialog opens.
    setTabOrder(dbedt1, dtpWrite);
    setTabOrder(dtpWrite, dtpnote);
    setTabOrder(dtpnote, dbmmo1);
    setTabOrder(dbmmo1, btn4);
    setTabOrder(btn4, btn5);
    dbedt1->setFocus();
}

void TfmNoteSetUp::Bind(cw::data::DataSource* source) {
    LinkBox(dbedt1, source, QStringLiteral("caption"));
    LinkBox(dbmmo1, source, QStringLiteral("memo"));
}

void TfmNoteSetUp::done(int result) {
    if (result == QDialog::Accepted) {
        // Enter or a shortcut leaves the focus in a picker whose text was not read yet.
        dtpWrite->interpretText();
        dtpnote->interpretText();
        if (!CommitBoxes(this))
            return;
        // An event without a name would remind of nothing a person could recognise.
        if (dbedt1->text().trimmed().isEmpty()) {
            MsgInfo(QStringLiteral("请输入事项名称"), 2, QString(), this);
            dbedt1->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QDialog::done(result);
}
