#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;
struct SetupInfo;

// The folder chooser: an edit box for the folder, a drive selector and the folder tree it
// drives. OK returns a folder that exists, that the person agreed to create, or the proposed
// folder unchanged (created later by the target-folder page).
class TfmSetPath_Select final : public QDialog {
    Q_OBJECT
public:
    // `info` holds the proposed folder, which OK takes as it is.
    TfmSetPath_Select(QWidget* owner, const SetupInfo& info);

    QLineEdit* EdtOfPath;
    QComboBox* DriveComboBox;
    QTreeView* DirectoryListBox;
    QPushButton* BnOk;
    QPushButton* BnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void DriveComboBoxChange();
    void DirectoryListBoxChange();
    void BnOkClick();
    void openFolder(const QString& folder);
    void selectDriveOf(const QString& path);

    const SetupInfo& m_info;
    QFileSystemModel* m_folders;
    bool m_followingTree = true;
};
