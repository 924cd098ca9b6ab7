/*
 * Builds and runs the event page: a list page over the jz rows of one page code, with a title bar
 * above the grid and a white panel below it holding a month calendar between two painted pictures.
 * The constructor wires the display actions, the calendar and the query's insert hook into
 * TfmListPage. Every load goes through LoadEvents, which hands LoadList a builder for the
 * statement. Rows are edited through ShowRowDialog with TfmNoteSetUp. The reminder action runs its
 * own statement on the data module's shared query and, when that yields rows, asks the reminder
 * window to show them.
 */
#include "main/events/uNote.h"

#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/controls/OptionalDateEdit.h"
#include "main/controls/PimColors.h"
#include "main/events/EventPictures.h"
#include "main/events/uNoteSetup.h"
#include "main/events/uNoteTX.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The side in pixels of both panel pictures; each label takes its pixmap's exact size.
constexpr int kPictureSide = 128;

// A label fixed to its pixmap's size, so the layout neither stretches nor squeezes the picture.
QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

// The month calendar in the page's colours: navy days on the menu colour under an olive title,
// the days of the neighbouring months in silver.
QCalendarWidget* monthCalendar(QWidget* parent) {
    auto* calendar = new QCalendarWidget(parent);
    calendar->setObjectName(QStringLiteral("cal1"));
    calendar->setAccessibleName(QStringLiteral("日历"));
    // Small enough for the whole month to fit the panel.
    calendar->setFont(TfmBase::ProgramFont(11));
    // 260 x 143 is the 147-high panel less its top and bottom layout margins of 2 each.
    calendar->setFixedSize(260, 143);
    // The calendar's own day table is looked up by its object name. Lowering its minimum section
    // sizes lets the rows and columns shrink into the fixed size; if the table is not found,
    // nothing is changed.
    if (auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        days->verticalHeader()->setMinimumSectionSize(14);
        days->horizontalHeader()->setMinimumSectionSize(20);
    }
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));

    QTextCharFormat navy;
    navy.setForeground(pim::clNavy);
    // Qt::Monday is 1 and Qt::Sunday is 7, so all seven weekdays, weekends included, get the same
    // navy format.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), navy);
    calendar->setHeaderTextFormat(navy);

    QPalette colours = calendar->palette();
    // Base and AlternateBase are set in all three colour groups, so every cell has the menu colour
    // whatever the calendar's state.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, pim::clMenu());
        colours.setColor(group, QPalette::AlternateBase, pim::clMenu());
    }
    colours.setColor(QPalette::Active, QPalette::Text, pim::clNavy);
    colours.setColor(QPalette::Inactive, QPalette::Text, pim::clNavy);
    colours.setColor(QPalette::Disabled, QPalette::Text, pim::clSilver);
    calendar->setPalette(colours);
    // The navigation bar is styled through its object name: %1 becomes the bar's background, and
    // %2 the text colour of its buttons and spin box, both as colour names.
    calendar->setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background-color: %1; }"
                                           "#qt_calendar_navigationbar QToolButton { color: %2; }"
                                           "#qt_calendar_navigationbar QSpinBox { color: %2; }")
                                .arg(pim::clOlive.name(), pim::clNavy.name()));
    return calendar;
}

} // namespace

// qry1 is built on the system connection and parented to the page, so it lives as long as the page
// does. The insert hook is connected before SetListQuery hands the query to the list machinery at
// the end of the constructor.
TfmNote::TfmNote(QWidget* parent)
    : TfmListPage(
          parent,
          ToolBarSpec{{"btn1", "btn2", "btn4", "btn5", "btn7", "btn11"}, QStringLiteral("显示事件"), 75}),
      qry1(new cw::data::Query(fmdm->SysConn, this)) {
    setObjectName(QStringLiteral("fmNote"));
    setWindowTitle(QStringLiteral("事件设置"));
    resize(666, 522);
    qry1->setObjectName(QStringLiteral("qry1"));

    // The title bar is inserted at index 0 of the list column, so it stands above everything the
    // base page put there.
    pnl2 = new QLabel(QStringLiteral("事件设置"), this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFixedHeight(24);
    QFont titleFont = ProgramFont(19);
    titleFont.setBold(true);
    pnl2->setFont(titleFont);
    pnl2->setAlignment(Qt::AlignCenter);
    pnl2->setFrameShape(QFrame::Panel);
    pnl2->setFrameShadow(QFrame::Raised);
    ListColumn()->insertWidget(0, pnl2);

    aShowCurr =
        AddDisplayAction("aShowCurr", QStringLiteral("当天事件提醒"), 6, [this] { aShowCurrExecute(); });
    aShowall = AddDisplayAction("aShowall", QStringLiteral("显示全部事件"), 6, [this] { aShowallExecute(); });
    actChoose =
        AddDisplayAction("actChoose", QStringLiteral("选择显示..."), 7, [this] { actChooseExecute(); });
    // The base page's btnShow lists all events, just as the aShowall action does.
    connect(btnShow, &QToolButton::clicked, this, cw::guarded(this, [this] { aShowallExecute(); }));

    // Rows are changed in place in the grid; events are added and deleted by the tool bar only.
    DbGrd->setAllowAppend(false);
    DbGrd->setAllowInsert(false);
    DbGrd->setAllowDelete(false);
    DbGrd->setMultiLevelTitles(true);
    DbGrd->setFitColumnsToWidth(true);

    pnl1 = new QWidget(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedHeight(147);
    // Without automatic background filling, the white Window colour would not be painted, and the
    // pictures' transparent parts would show the parent instead.
    pnl1->setAutoFillBackground(true);
    QPalette white = pnl1->palette();
    white.setColor(QPalette::Window, pim::clWhite);
    pnl1->setPalette(white);
    img1 = picture(pnl1, "img1", DeskCalendarPicture(kPictureSide));
    cal1 = monthCalendar(pnl1);
    img2 = picture(pnl1, "img2", AlarmClockPicture(kPictureSide));
    // A stretch on each side of the calendar keeps it centred between the two pictures as the page
    // widens.
    auto* bottom = new QHBoxLayout(pnl1);
    bottom->setContentsMargins(8, 2, 8, 2);
    bottom->addWidget(img1);
    bottom->addStretch(1);
    bottom->addWidget(cal1);
    bottom->addStretch(1);
    bottom->addWidget(img2);
    ListColumn()->addWidget(pnl1);
    // A day picked with the mouse, or chosen with Enter from the keyboard.
    connect(cal1, &QCalendarWidget::clicked, this, cw::guarded(this, [this] { cal1Click(); }));
    connect(cal1, &QCalendarWidget::activated, this, cw::guarded(this, [this] { cal1Click(); }));

    connect(qry1, &cw::data::Query::afterInsert, this, cw::guarded(this, [this] { qry1AfterInsert(); }));
    SetListQuery(qry1);
}

// Today is selected in the calendar before loading, so the listed day and the calendar's selection
// agree.
void TfmNote::FormShow() {
    cal1->setSelectedDate(cw::Clock::today().date());
    LoadEvents(true, cal1->selectedDate());
}

void TfmNote::LoadEvents(bool byDate, const QDate& date) {
    // The day is written as YYYY-MM-DD, which no locale's date order can misread. Every event is
    // listed by date, so that the newest stand at the end, where the list opens.
    LoadList([this, byDate, date] {
        // The lambda holds byDate and date by value, so it can be run again after this call
        // returns. %1 is the page code and %2 the date text between the # delimiters this SQL uses
        // for date literals.
        return byDate
                   ? QStringLiteral("select ID,Caption,Memo,WriteDate,NoteDate,iType from jz Where  iType=%1 "
                                    "and  WriteDate=#%2# order by ID")
                         .arg(PageCode)
                         .arg(cw::DateText::format(date))
                   : QStringLiteral("select ID,Caption,Memo,WriteDate,NoteDate,iType from jz Where  iType=%1 "
                                    "order by WriteDate,ID")
                         .arg(PageCode);
    });
}

// Runs after every load, for both date columns of the freshly loaded rows.
void TfmNote::ListLoaded() {
    BlankZeroDateField(qry1, QStringLiteral("WriteDate"));
    BlankZeroDateField(qry1, QStringLiteral("NoteDate"));
}

// Both clicked and activated leave the chosen day as the selection, so reading selectedDate serves
// both signals.
void TfmNote::cal1Click() {
    LoadEvents(true, cal1->selectedDate());
}

void TfmNote::aShowallExecute() {
    LoadEvents(false);
}

// A cancelled choice gives an empty optional and leaves the list as it was.
void TfmNote::actChooseExecute() {
    if (const std::optional<QDateTime> date = ChooseDate())
        LoadEvents(true, date->date());
}

void TfmNote::aShowCurrExecute() {
    // Reminders come from the day-to-day events (code 51) whatever page asks.
    const QString sql =
        QStringLiteral(" Select ID,Caption,Memo,WriteDate,NoteDate from Jz where iType=51 and  "
                       "WriteDate=#%1#")
            .arg(cw::DateText::format(cw::Clock::today()));
    // The statement runs on the data module's qry1, not the page's, and the reminder window later
    // re-runs that same query. The window is shown only when the statement succeeded, returned
    // rows, and the window exists.
    if (TellRefusal(ExecSql(fmdm->qry1, sql), this) && !fmdm->qry1->isEmpty() && fmNoteTx)
        fmNoteTx->ShowReminder();
}

// A new row starts with both dates set to today. A failure to set either date is reported but does
// not stop the insert.
void TfmNote::qry1AfterInsert() {
    const QString today = cw::DateText::format(cw::Clock::today());
    ReportFailure(qry1->fieldByName(QStringLiteral("NoteDate")).setAsString(today));
    ReportFailure(qry1->fieldByName(QStringLiteral("WriteDate")).setAsString(today));
}

cw::Status TfmNote::ShowRowDialog(bool adding, bool* confirmed) {
    // The editor is owned here, so it is destroyed on every return path.
    const auto editor = std::make_unique<TfmNoteSetUp>(this);
    // Binding to ds1 ties the title and text boxes to qry1's pending row, so whatever is typed
    // lands in that row directly.
    editor->Bind(ds1);
    cw::data::Field& writeDate = qry1->fieldByName(QStringLiteral("WriteDate"));
    cw::data::Field& noteDate = qry1->fieldByName(QStringLiteral("NoteDate"));
    // The dates are copied into the pickers rather than bound; they are written back below only on
    // confirmation.
    editor->dtpnote->setDate(noteDate.asDateTime().date());
    editor->dtpWrite->setDate(writeDate.asDateTime().date());
    *confirmed = editor->exec() == QDialog::Accepted;
    // Cancelling writes nothing and is not an error; the caller decides what becomes of the
    // pending row.
    if (!*confirmed)
        return cw::Status::ok();
    // Each write runs only if the previous one succeeded, and the first failure is the status
    // returned.
    cw::Status status = writeDate.setAsString(cw::DateText::format(editor->dtpWrite->date()));
    // No reminder day is the zero date, as an acknowledged reminder leaves it.
    if (status)
        status = editor->dtpnote->isEmpty()
                     ? noteDate.setValue(cw::DateText::zeroDateTime())
                     : noteDate.setAsString(cw::DateText::format(editor->dtpnote->date()));
    // Only a new row gets the page code; an existing row keeps its iType.
    if (status && adding)
        status = qry1->fieldByName(QStringLiteral("iType")).setValue(PageCode);
    return status;
}

QString TfmNote::DeleteQuestion() const {
    return QStringLiteral("确定要删除该记录吗");
}
