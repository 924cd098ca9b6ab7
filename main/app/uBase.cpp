/*
 * Gives each main-program window three queries on fmdm->SysConn, owned by the form, and a FormShow
 * hook driven by ShowWatch, an event filter parented to the form. Page addresses, grid strings and
 * the trend table are reached through qryBase1 and qryBase3 using ExecSql. PageUrl tells a refusal
 * at once through TellRefusal, while ClearTrendTable passes it back. The static helpers install
 * display handlers on a query's fields or set up a date picker so that zero values show as empty.
 */
#include "main/app/uBase.h"

#include "main/app/AppFolder.h"
#include "main/app/GridStr.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "platform/core/AppPaths.h"
#include "platform/core/DateText.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/ProgramFont.h"

#include <QDateEdit>
#include <QEvent>
#include <QWidget>

// Sees the form's show events before the form does: TfmBase is no QObject of its own.
class TfmBase::ShowWatch final : public QObject {
public:
    ShowWatch(TfmBase* base, QWidget* form) : QObject(form), m_base(base), m_form(form) {
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the system, such as a restore from the task bar, so
        // they do not run FormShow. The filter returns false, so the form still receives every
        // event.
        if (watched == m_form && event->type() == QEvent::Show && !event->spontaneous())
            cw::runGuarded(m_form, [this] { m_base->FormShow(); });
        return false;
    }

private:
    TfmBase* const m_base;
    QWidget* const m_form;
};

TfmBase::TfmBase(QWidget* form)
    : qryBase1(new cw::data::Query(fmdm->SysConn, form)), qryBase2(new cw::data::Query(fmdm->SysConn, form)),
      qryBase3(new cw::data::Query(fmdm->SysConn, form)), m_form(form),
      m_showWatch(new ShowWatch(this, form)) {
    form->setWindowTitle(QStringLiteral("fmBase"));
    form->resize(445, 215);
    form->setFont(ProgramFont(12));
}

TfmBase::~TfmBase() {
    // The form outlives this part by its own destructor, which must not reach FormShow.
    delete m_showWatch;
}

QFont TfmBase::ProgramFont(int pixelSize) {
    return cw::programFont(pixelSize);
}

QString TfmBase::PageUrl(int code, bool fromToolsList, bool* failed) {
    const QString sql = fromToolsList ? QStringLiteral("Select Url,loc from ToolsList Where iType=%1")
                                      : QStringLiteral("Select Url,loc from SetWeb Where iType=%1");
    // The code goes in as a number through arg. TellRefusal shows the box for a failing statement
    // and answers false, which then sets *failed.
    const bool found = TellRefusal(ExecSql(qryBase1, sql.arg(code)), m_form);
    if (failed)
        *failed = !found;
    if (!found)
        return QString();
    if (qryBase1->isEmpty())
        return QString();
    const QString url = qryBase1->fieldByName(QStringLiteral("Url")).asString();
    if (!qryBase1->fieldByName(QStringLiteral("loc")).asBoolean())
        return url;
    const QString folder = AppFolder();
    // A local page's stored path is appended to the file address prefix and the program folder.
    return cw::AppPaths::fileUrlPrefix(folder) + folder + url;
}

cw::Status TfmBase::ClearTrendTable() {
    return ExecSql(qryBase3, QStringLiteral("delete from  tj  "));
}

void TfmBase::BlankZeroField(cw::data::Query* query, const QString& columnName) {
    cw::data::Field& field = query->fieldByName(columnName);
    field.setDisplayHandler([](const cw::data::Field& f) {
        if (f.isNull())
            return QString();
        // Money is tested with isZero on the exact amount; other types compare asFloat with 0, so
        // both 0 and 0.0 show empty.
        if (f.type() == cw::data::FieldType::Money ? f.asMoney().isZero() : f.asFloat() == 0)
            return QString();
        // Money as it is written on paper, two decimals, more only where the amount holds more.
        if (f.type() == cw::data::FieldType::Money) {
            const cw::Money amount = f.asMoney();
            return amount.decimals() > 2 ? amount.toPlainString() : amount.toFixedString(2, false);
        }
        return f.asString();
    });
}

void TfmBase::BlankZeroDateField(cw::data::Query* query, const QString& columnName) {
    cw::data::Field& field = query->fieldByName(columnName);
    field.setDisplayHandler([](const cw::data::Field& f) {
        // Only the date part is compared, so a zero date with any time of day also shows empty.
        if (f.isNull() || f.asDateTime().date() == cw::DateText::zeroDateTime().date())
            return QString();
        return f.asString();
    });
}

void TfmBase::ShowZeroDateEmpty(QDateEdit* picker) {
    picker->setMinimumDate(cw::DateText::zeroDateTime().date());
    // An empty special text would switch the special text off: a blank stands for nothing.
    picker->setSpecialValueText(QStringLiteral(" "));
}

QString TfmBase::LoadGridStr(int pageCode) {
    qryBase1->setSql(QStringLiteral("select * from GridStr where ID=") + QString::number(pageCode));
    // Unlike PageUrl, this opens the query directly and throws instead of returning a status.
    if (cw::Status s = qryBase1->open(); !s)
        throw cw::data::DataError(s.message());
    if (qryBase1->isEmpty())
        return QString();
    return qryBase1->fieldByName(QStringLiteral("GridStr")).asString();
}

void TfmBase::SetupGrid(int pageCode, cw::DataGrid* grid) {
    const QString text = LoadGridStr(pageCode);
    if (!text.isEmpty())
        ApplyGridStr(grid, text);
}
