/*
 * Builds the program-folder page, which edits the ProgramGroup name in the shared setup record.
 * refresh puts the record's name in the edit box and lists the subfolders of the "Programs" shell
 * folder. Double-clicking one copies its name into the edit box. done writes the edit box back to
 * the record only when the page ends with prNext.
 */
#include "setup/uSetProgramGroup.h"

#include "setup/ListSubfolders.h"
#include "setup/SetupInfo.h"
#include "setup/ShellFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TfmSetProgramGroup::TfmSetProgramGroup(TfmMainForm* host)
    : WizardPage(host, QStringLiteral("fmSetProgramGroup"), QStringLiteral("选择程序文件夹"),
                 QStringLiteral("选择程序文件夹。")) {
    addLine(QStringLiteral("安装程序会将程序图标添加到下列“程序文件夹”中。您可以输入新的文件夹名称，"));
    addLine(QStringLiteral("或从“现有文件夹”列表中选择一个。单击“下一步”以继续。"));
    body()->addSpacing(6);
    QLabel* lblItem = addLine(QStringLiteral("程序文件夹(&P)："));
    EdtOfItem = new QLineEdit(this);
    EdtOfItem->setObjectName(QStringLiteral("EdtOfItem"));
    // The & mnemonic in the label moves focus to the edit box.
    lblItem->setBuddy(EdtOfItem);
    body()->addWidget(EdtOfItem);
    QLabel* lblList = addLine(QStringLiteral("现有文件夹(&X)："));
    ListBoxOfItem = new QListWidget(this);
    ListBoxOfItem->setObjectName(QStringLiteral("ListBoxOfItem"));
    // A list takes no name from its label the way a line edit does.
    ListBoxOfItem->setAccessibleName(QStringLiteral("现有文件夹"));
    lblList->setBuddy(ListBoxOfItem);
    body()->addWidget(ListBoxOfItem, 1);
    connect(ListBoxOfItem, &QListWidget::itemDoubleClicked, this, &TfmSetProgramGroup::ListBoxOfItemDblClick);
}

void TfmSetProgramGroup::refresh() {
    // The wait cursor covers the folder listing, which reads the disk; restoreOverrideCursor at
    // the end pairs with it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EdtOfItem->setText(info().ProgramGroup);
    QStringList folders;
    // The program folders are kept in the user's "Programs" shell folder.
    ListSubfolders(ShellFolder(QStringLiteral("Programs")), folders);
    // Clearing first makes each refresh replace the list instead of appending to it.
    ListBoxOfItem->clear();
    ListBoxOfItem->addItems(folders);
    QApplication::restoreOverrideCursor();
}

void TfmSetProgramGroup::ListBoxOfItemDblClick() {
    if (QListWidgetItem* item = ListBoxOfItem->currentItem())
        EdtOfItem->setText(item->text());
}

void TfmSetProgramGroup::done(int result) {
    // Any other result leaves the record as it was, so a name typed and then left by going back is
    // not kept.
    if (result == prNext)
        info().ProgramGroup = EdtOfItem->text();
    WizardPage::done(result);
}
