#include "main/journal/uck.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "platform/data/DataSource.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

Tfmck::Tfmck(QWidget* parent)
    : TfmEntryDialog(parent, {.formName = u"fmck"_s,
                              .memoName = u"dbmmoMM"_s,
                              .clientHeight = 285,
                              .datePlace = DatePlace::AboveGroup}),
      dbmmoMM(memo) {
    PlaceAmounts({
        {.box = {.column = u"jf"_s, .member = &jf},
         .label = {.name = u"lbl1"_s, .member = &lbl1, .caption = u"存入金额："_s},
         .at = {.row = 0, .half = RowHalf::Left},
         .inOpening = InOpening::TakesBalance},
        {.box = {.column = u"df"_s, .member = &df},
         .label = {.name = u"lbl2"_s, .member = &lbl2, .caption = u"取出金额："_s},
         .at = {.row = 0, .half = RowHalf::Right},
         .inOpening = InOpening::Hidden},
        {.box = {.column = u"jfother"_s, .member = &jfother},
         .label = {.name = u"lbl6"_s, .member = &lbl6, .caption = u"利息收入："_s},
         .at = {.row = 1, .half = RowHalf::Left},
         .inOpening = InOpening::Hidden},
        {.box = {.column = u"dfother"_s, .member = &dfother},
         .label = {.name = u"lbl7"_s, .member = &lbl7, .caption = u"扣除手续费："_s},
         .at = {.row = 1, .half = RowHalf::Right},
         .inOpening = InOpening::Hidden},
    });
    lbl8 = new QLabel(QStringLiteral("请选择银行:"), this);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setEditable(true);
    // The list is the bank table's; a new name reaches it through the journal page, not Enter.
    cbb1->setInsertPolicy(QComboBox::NoInsert);
    cbb1->setFixedSize(121, dtp1->height());
    lbl8->setBuddy(cbb1);
    DateRow()->addWidget(lbl8);
    DateRow()->addWidget(cbb1);
    connect(cbb1, &QComboBox::editTextChanged, this, cw::guarded(this, [this] { cbb1Change(); }));

    yh = new QLineEdit(this);
    yh->setObjectName(QStringLiteral("yh"));
    yh->hide();
    AddBinding(yh, QStringLiteral("yh"));

    SetFocusOrder({zy, dbmmoMM, dtp1, cbb1, jf, df, jfother, dfother}, zy);
}

void Tfmck::EntryBound() {
    OfferLastBank();
    ShowRowBank();
}

// Most deposits go to the bank of the one before: a new entry starts with it, written into the
// row as if the person had chosen it, so that what the box shows is what is stored.
void Tfmck::OfferLastBank() {
    cw::data::Query* rows = Source() ? Source()->dataSet() : nullptr;
    if (!rows || rows->state() != cw::data::DataSetState::Insert ||
        !rows->fieldByName(QStringLiteral("yh")).asString().trimmed().isEmpty())
        return;
    if (!ExecSql(qryBase2, QStringLiteral("select yh from jz where iType=13 and ID=(select max(ID) from jz "
                                          "where iType=13 and trim(yh)<>'')")) ||
        qryBase2->eof())
        return;
    const QString bank = qryBase2->fieldByName(QStringLiteral("yh")).asString();
    if (cw::Status s = WriteColumn(QStringLiteral("yh"), bank); !s)
        MsgInfo(s.message(), 2, QString(), this);
}

bool Tfmck::EntryComplete() {
    if (!cbb1->currentText().trimmed().isEmpty())
        return true;
    MsgInfo(QStringLiteral("请选择或输入银行：每笔存款都要记明是哪家银行的"), 2, QString(), this);
    cbb1->setFocus(Qt::OtherFocusReason);
    return false;
}

void Tfmck::FormShow() {
    const QScopedValueRollback<bool> fromCode(m_settingBank, true);
    // Shown again, the dialog offers the table as it is now, once.
    cbb1->clear();
    if (TellRefusal(ExecSql(qryBase1, QStringLiteral("select * from yh order by ID")), this)) {
        for (cw::Status moved = cw::Status::ok(); moved && !qryBase1->eof(); moved = qryBase1->next())
            cbb1->addItem(qryBase1->fieldByName(QStringLiteral("yh")).asString());
    }
    ShowRowBank();
}

void Tfmck::ShowRowBank() {
    const cw::data::Query* rows = Source() ? Source()->dataSet() : nullptr;
    if (!rows)
        return;
    const QScopedValueRollback<bool> fromCode(m_settingBank, true);
    const QString bank = rows->fieldByName(QStringLiteral("yh")).asString();
    // The arrow keys then walk the list from the row's bank, or from its top.
    cbb1->setCurrentIndex(cbb1->findText(bank));
    cbb1->setEditText(bank);
}

void Tfmck::cbb1Change() {
    // Filling the list and showing the row's bank are not the person's changes.
    if (m_settingBank)
        return;
    if (cw::Status s = WriteColumn(QStringLiteral("yh"), cbb1->currentText()); !s)
        TellRefusal(s, this);
}
