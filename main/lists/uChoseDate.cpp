/*
 * Builds the modal date chooser: a date edit with a calendar popup, preset to cw::Clock's current
 * date, and a default 确定 button. chosenDate turns the picked date into a date-time through
 * cw::DateText::make.
 */
#include "main/lists/uChoseDate.h"

#include "platform/core/Clock.h"
#include "platform/core/DateText.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>

TfmChooseDate::TfmChooseDate(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmChooseDate"));
    setWindowTitle(QStringLiteral("请选择时间："));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    dtp1 = new QDateEdit(cw::Clock::now().date(), this);
    dtp1->setObjectName(QStringLiteral("dtp1"));
    dtp1->setCalendarPopup(true);
    dtp1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtp1->setAccessibleName(windowTitle());

    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setFlat(true);
    // As the default button, 确定 is also pressed by Enter.
    btn1->setDefault(true);
    // Only this click accepts; every other way out leaves exec returning Rejected.
    connect(btn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(dtp1, 1);
    layout->addWidget(btn1);
    // The fixed 253 by 37 size keeps the dialog one row high and not resizable.
    setFixedSize(253, 37);
}

QDateTime TfmChooseDate::chosenDate() const {
    return cw::DateText::make(dtp1->date());
}
