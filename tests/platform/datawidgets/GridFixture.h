#pragma once

// A data grid in a shown window over a few cash journal rows of a real database file, with a
// line edit beside it to take the keyboard away.
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace cw::test {

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        install.exec(u("INSERT INTO jz (ID, iType, WriteDate, jf, df, zy, Memo, yh) VALUES "
                       "(1, 11, '2024-01-02', 1234.5, 0, '工资', '第一行\n第二行\n第三行', 'A'),"
                       "(2, 11, '2024-01-03', 0, 88.125, '午饭', NULL, 'B'),"
                       "(3, 11, '2024-01-04', 0, 0, '房租', '押一付三', 'Z')"));
        connection.setDatabasePath(install.databasePath());
        ASSERT_TRUE(connection.open().isOk());
        query.setSql(u("select ID,WriteDate,jf,df,zy,Memo,yh from jz where iType=11 order by ID"));
        ASSERT_TRUE(query.open().isOk());
        source.setDataSet(&query);

        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(420, 260);
        grid->setDataSource(&source);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        MessageBox::clearShown();
    }

    // Adds configured columns for these fields, in order.
    void useColumns(const QStringList& fields) {
        grid->setDataSource(nullptr);
        for (const QString& field : fields)
            grid->addColumn()->setFieldName(field);
        grid->setDataSource(&source);
    }

    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

    // The text a later reader finds in the database for row `id`.
    QString stored(int id, const char* column) {
        cw::data::Query check(&connection);
        check.setSql(u("select ") + u(column) + u(" from jz where ID=") + QString::number(id));
        EXPECT_TRUE(check.open().isOk());
        return check.isEmpty() ? u("<no row>") : check.field(0)->asString();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    TempInstall install;
    cw::data::Connection connection;
    cw::data::Query query{&connection};
    cw::data::DataSource source;
    QWidget window;
    DataGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace cw::test
