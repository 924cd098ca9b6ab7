#pragma once

#include "main/maintenance/DataFileDialog.h"

// The restore dialog: asks for the file whose content replaces the database.
class TfmDataHF final : public TfmDataFileDialog {
    Q_OBJECT
public:
    explicit TfmDataHF(QWidget* parent = nullptr);

    TFileChooser dlgOpen1{TFileChooser::Kind::Open, DatabaseFilter()};

protected:
    TFileChooser& chooser() override { return dlgOpen1; }
    const TFileChooser& chooser() const override { return dlgOpen1; }
    void btn1Click() override;
};
