#pragma once

#include "main/maintenance/DataFileDialog.h"

// The backup dialog: asks where the copy of the database goes. The chosen name always ends in
// ".mdb" (any other extension is replaced, a missing one added).
class TfmDataBak final : public TfmDataFileDialog {
    Q_OBJECT
public:
    explicit TfmDataBak(QWidget* parent = nullptr);

    // `name` with its extension made ".mdb", unless it is ".mdb" in any letter case already.
    static QString WithDatabaseExtension(const QString& name);

    TFileChooser dlgSave1{TFileChooser::Kind::Save, DatabaseFilter()};

protected:
    TFileChooser& chooser() override { return dlgSave1; }
    const TFileChooser& chooser() const override { return dlgSave1; }
    void btn1Click() override;
};
