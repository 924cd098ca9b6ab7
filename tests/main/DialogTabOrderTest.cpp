// Tab walks every dialog in the order a person reads it: row by row from the top, left to right
// within a row, and round again. Each dialog is shown over a real book and walked with real Tab
// key presses; the entry dialogs have their own walk (EntryDialogTest).
#include "main/app/uDm.h"
#include "main/app/uLogin.h"
#include "main/app/uSetPass.h"
#include "main/categories/CategoryList.h"
#include "main/categories/CategoryQuestion.h"
#include "main/categories/CategoryWindow.h"
#include "main/categories/RuleEditor.h"
#include "main/categories/RuleWindow.h"
#include "main/events/uNoteSetup.h"
#include "main/lists/uChoseDate.h"
#include "main/maintenance/uDataBak.h"
#include "main/maintenance/uDataHF.h"
#include "main/transfers/uTransfer.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TempInstall.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using MakeDialog = std::function<std::unique_ptr<QDialog>()>;

struct TabCase {
    const char* name;
    MakeDialog make;
    // The walk by object name, from the first control; empty: only the reading order is checked.
    QStringList names = {};
};

void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}

// The control a person sees as one: the text part of a combo box or date box is the box.
QWidget* control(QWidget* w) {
    for (QWidget* up = w; up; up = up->parentWidget()) {
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            return up;
    }
    return w;
}

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    return w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->accessibleName();
}

// Whether `a` comes before `b` when the window is read: a row above comes first; within a row
// (the two overlap in height by half the lower one) the left one does.
bool readBefore(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap > std::min(a.height(), b.height()) / 2)
        return a.left() < b.left();
    return a.top() < b.top();
}

class DialogTabOrder : public ::testing::TestWithParam<TabCase> {
protected:
    DialogTabOrder() { fmdm = &dm; }
    ~DialogTabOrder() override { fmdm = nullptr; }

    // The controls Tab stops at, once round, from the one that has the focus as the dialog opens.
    QList<QWidget*> walk(QDialog* dialog) {
        QList<QWidget*> stops;
        m_presses = 0;
        for (int press = 0; press < 60; ++press) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused)
                break;
            QWidget* stop = control(focused);
            // Round again: back at the first control from another one, or still on it when it is
            // the only one. A date box keeps the focus while Tab walks its parts: that is no round.
            if (!stops.isEmpty() && stop == stops.first() &&
                (stops.last() != stop || !qobject_cast<QDateTimeEdit*>(stop)))
                break;
            if (stops.isEmpty() || stops.last() != stop)
                stops << stop;
            QTest::keyClick(focused, Qt::Key_Tab);
            ++m_presses;
        }
        EXPECT_TRUE(dialog->isVisible()) << "Tab closes nothing";
        return stops;
    }

    cw::test::TempInstall install;
    Tfmdm dm;
    qsizetype m_presses = 0;
};

TEST_P(DialogTabOrder, TabFollowsTheReadingOrder) {
    const TabCase& c = GetParam();
    const std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QList<QWidget*> stops = walk(dialog.get());
    ASSERT_FALSE(stops.isEmpty());
    const auto at = [&dialog](QWidget* w) { return QRect(w->mapTo(dialog.get(), QPoint(0, 0)), w->size()); };
    // Read from the first control of the window, wherever the focus started.
    const auto first = std::min_element(stops.cbegin(), stops.cend(), [&](QWidget* a, QWidget* b) {
        return readBefore(at(a), at(b));
    });
    std::rotate(stops.begin(), stops.begin() + (first - stops.cbegin()), stops.end());
    QStringList names;
    for (QWidget* w : stops)
        names << nameOf(w);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        EXPECT_TRUE(readBefore(at(stops[i - 1]), at(stops[i])))
            << names[i - 1].toStdString() << " before " << names[i].toStdString() << " in "
            << names.join(QStringLiteral(" → ")).toStdString();
    }
    if (!c.names.isEmpty()) {
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(m_presses, c.names.size()) << "one Tab for each control, a date box's parts included";
    }
    // Every control a person can reach by Tab is on the walk.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->isVisibleTo(dialog.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && control(w) == w && w->window() == dialog.get()) {
            EXPECT_TRUE(stops.contains(w)) << nameOf(w).toStdString() << " is never reached";
        }
    }
    cw::MessageBox::clearShown();
    (void)cw::MessageBox::shown();
}

template <class Dialog> MakeDialog plain() {
    return [] { return std::make_unique<Dialog>(); };
}

const TabCase kDialogs[] = {
    {"Event", plain<TfmNoteSetUp>(),
     {QStringLiteral("dbedt1"), QStringLiteral("dtpWrite"), QStringLiteral("dtpnote"), QStringLiteral("dbmmo1"),
      QStringLiteral("btn4"), QStringLiteral("btn5")}},
    {"Login", plain<TfmLogin>(), {QStringLiteral("PimEdit1")}},
    {"SetPassword", plain<TfmSetPass>(),
     {QStringLiteral("PimEdit1"), QStringLiteral("PimEdit2"), QStringLiteral("PimEdit3")}},
    {"Backup", plain<TfmDataBak>(), {QStringLiteral("edt1")}},
    {"Restore", plain<TfmDataHF>(), {QStringLiteral("edt1")}},
    {"ChooseDate", plain<TfmChooseDate>()},
    {"Transfer", [] { return std::make_unique<TfmTransfer>(11); }},
    {"Transfer from a deposit", [] { return std::make_unique<TfmTransfer>(13); }},
    {"Categories", [] { return std::make_unique<cw::categories::CategoryWindow>(fmdm->SysConn); }},
    {"Rules", [] { return std::make_unique<cw::categories::RuleWindow>(fmdm->SysConn); }},
    {"RuleEditor",
     []() -> std::unique_ptr<QDialog> {
         // The editor keeps the list it was given.
         static cw::categories::CategoryList categories;
         EXPECT_TRUE(categories.load(fmdm->SysConn).isOk());
         cw::categories::CategoryRule rule;
         rule.page = 13;
         return std::make_unique<cw::categories::RuleEditor>(fmdm->SysConn, categories, rule);
     }},
    {"CategoryName",
     [] {
         return std::make_unique<cw::categories::CategoryQuestion>(nullptr, QStringLiteral("新建分类"),
                                                                   QStringLiteral("名称："), QString(), true);
     }},
    {"CategoryChoice",
     [] {
         return std::make_unique<cw::categories::CategoryQuestion>(
             nullptr, QStringLiteral("删除分类"), QStringLiteral("改归："),
             QList<QPair<qint64, QString>>{{0, QStringLiteral("未分类")}, {1, QStringLiteral("餐饮")}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTabOrder, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) {
                             std::string name(info.param.name);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
