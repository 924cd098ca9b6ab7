/*
 * Builds the folder chooser dialog: an edit box, a drive combo whose item data is each drive's
 * root, and a tree over a file-system model that lists only folders. On each show, FormShow picks
 * the drive of the typed folder and opens that folder in the tree, or the drive's root when the
 * text is empty or no folder. While it does so, m_followingTree is off, so the tree's moves don't
 * overwrite the text. Afterwards, every change of the tree's current folder copies its path into
 * the edit box. OK accepts an existing folder or the record's proposed one unchanged. Any other
 * folder is created only after the person agrees and the path is absolute and short enough.
 */
#include "setup/uSetPath_Select.h"

#include "platform/core/AppPaths.h"
#include "platform/os/Drives.h"
#include "setup/MessageBoxes.h"
#include "setup/SetupInfo.h"
#include "setup/SetupPage.h"
#include "setup/TargetFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

TfmSetPath_Select::TfmSetPath_Select(QWidget* owner, const SetupInfo& info)
    : QDialog(owner), m_info(info), m_folders(new QFileSystemModel(this)) {
    setObjectName(QStringLiteral("fmSetPath_Select"));
    setWindowTitle(QStringLiteral("自定义安装文件夹"));
    setFont(SetupPage::SetupFont(12));
    resize(346, 271);
    // Only folders appear, without . and ..; watching from the file-system root lets any drive's
    // folder be indexed.
    m_folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));

    auto* outer = new QVBoxLayout(this);
    auto* pathGroup = new QGroupBox(QStringLiteral("请选择安装文件夹或输入自定义文件路径："), this);
    auto* pathLayout = new QVBoxLayout(pathGroup);
    EdtOfPath = new QLineEdit(pathGroup);
    EdtOfPath->setObjectName(QStringLiteral("EdtOfPath"));
    EdtOfPath->setAccessibleName(QStringLiteral("安装文件夹"));
    pathLayout->addWidget(EdtOfPath);
    outer->addWidget(pathGroup);

    auto* treeGroup = new QGroupBox(QStringLiteral("选择文件夹"), this);
    auto* treeLayout = new QVBoxLayout(treeGroup);
    DriveComboBox = new QComboBox(treeGroup);
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    DriveComboBox->setAccessibleName(QStringLiteral("驱动器"));
    DriveComboBox->setFont(SetupPage::SetupFont(16));
    // Each drive's label is shown and its root kept as item data, which findData and currentData
    // use to look drives up.
    for (const cw::Drives::Drive& drive : cw::Drives::list())
        DriveComboBox->addItem(drive.label, drive.root);
    DirectoryListBox = new QTreeView(treeGroup);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setAccessibleName(QStringLiteral("文件夹"));
    DirectoryListBox->setModel(m_folders);
    DirectoryListBox->setHeaderHidden(true);
    // Column 0 is the name; the size, type and date columns are hidden so the tree reads as a
    // plain folder list.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirectoryListBox->hideColumn(column);
    treeLayout->addWidget(DriveComboBox);
    treeLayout->addWidget(DirectoryListBox, 1);
    outer->addWidget(treeGroup, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    BnOk = new QPushButton(QStringLiteral("确定(&Y)"), this);
    BnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BnOk->setObjectName(QStringLiteral("BnOk"));
    BnCancel->setObjectName(QStringLiteral("BnCancel"));
    BnOk->setDefault(true);
    BnCancel->setAutoDefault(false);
    buttons->addWidget(BnOk);
    buttons->addWidget(BnCancel);
    outer->addLayout(buttons);

    // activated fires only on a person's pick, not on setCurrentIndex, so selectDriveOf in
    // FormShow does not open a folder by itself.
    connect(DriveComboBox, &QComboBox::activated, this, &TfmSetPath_Select::DriveComboBoxChange);
    connect(DirectoryListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfmSetPath_Select::DirectoryListBoxChange);
    connect(BnOk, &QPushButton::clicked, this, &TfmSetPath_Select::BnOkClick);
    connect(BnCancel, &QPushButton::clicked, this, &TfmSetPath_Select::reject);
}

void TfmSetPath_Select::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfmSetPath_Select::FormShow() {
    // The page fills the edit box from SetupPath just before exec, so the tree opens on the
    // current target.
    const QString typed = EdtOfPath->text();
    const QString folder = cw::AppPaths::systemFolder(typed);
    // Opening the tree moves its current folder, which would overwrite the text being shown.
    m_followingTree = false;
    selectDriveOf(folder);
    if (!typed.isEmpty() && QFileInfo(folder).isDir())
        openFolder(folder);
    else
        openFolder(DriveComboBox->currentData().toString());
    m_followingTree = true;
    EdtOfPath->setFocus();
    // The window takes its focus after this handler and would select the whole text; the caret
    // is put at the end once that has happened.
    QTimer::singleShot(0, EdtOfPath, [edit = EdtOfPath] {
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
    });
}

void TfmSetPath_Select::selectDriveOf(const QString& path) {
    const int index = DriveComboBox->findData(cw::Drives::driveOf(path).root);
    // findData returns -1 for a drive not in the list; the first drive is taken then.
    DriveComboBox->setCurrentIndex(index < 0 ? 0 : index);
}

void TfmSetPath_Select::openFolder(const QString& folder) {
    // The tree is rooted at the combo's drive before the folder is looked up, so callers set the
    // drive first, as FormShow does through selectDriveOf.
    DirectoryListBox->setRootIndex(m_folders->index(DriveComboBox->currentData().toString()));
    const QModelIndex index = m_folders->index(folder);
    DirectoryListBox->setCurrentIndex(index);
    // Expanding shows the opened folder's subfolders straight away.
    DirectoryListBox->expand(index);
    DirectoryListBox->scrollTo(index);
}

void TfmSetPath_Select::DriveComboBoxChange() {
    openFolder(DriveComboBox->currentData().toString());
}

void TfmSetPath_Select::DirectoryListBoxChange() {
    if (!m_followingTree)
        return;
    // filePath gives an empty string for an invalid index, as when the current row is cleared; the
    // edit box keeps its text then.
    const QString path = m_folders->filePath(DirectoryListBox->currentIndex());
    if (!path.isEmpty())
        EdtOfPath->setText(path);
}

void TfmSetPath_Select::BnOkClick() {
    const QString typed = EdtOfPath->text();
    if (typed.trimmed().isEmpty()) {
        MsgInfo(QStringLiteral("目标文件夹不能为空，请重新选择或输入！"), 0);
        EdtOfPath->setFocus();
        return;
    }
    const QString folder = cw::AppPaths::systemFolder(typed);
    if (QFileInfo(folder).isDir()) {
        accept();
        return;
    }
    // The record's proposed folder is taken even when it does not exist yet, since the page
    // creates it on Next. The raw text is compared, so the same path typed with a trailing
    // separator added goes on to the prompt instead.
    if (typed == m_info.SetupPath) {
        accept();
        return;
    }
    const QString quoted = QStringLiteral("目标文件夹：\r“") + typed + QStringLiteral("”\r");
    if (!MsgAsk(quoted + QStringLiteral("不存在，是否要创建该文件夹？"), 0))
        return;
    // Only an absolute folder can be made; whether it could be is tested again on Next.
    if (!QDir::isAbsolutePath(folder)) {
        MsgInfo(quoted + QStringLiteral("格式不正确，请重新输入！"), 0);
        EdtOfPath->setFocus();
        return;
    }
    // Nothing is made for a folder the setup would refuse.
    if (!TargetFolder::leavesRoomForEveryFile(folder)) {
        MsgInfo(TargetFolder::tooLongMessage(), 0);
        EdtOfPath->setFocus();
        return;
    }
    QDir().mkpath(folder);
    accept();
}
