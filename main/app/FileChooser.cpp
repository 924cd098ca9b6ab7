/*
 * Opens the save or the open dialog, chosen by kind, starting from the last chosen name, and keeps
 * a newly chosen name.
 */
#include "main/app/FileChooser.h"

#include "platform/widgets/FileDialog.h"

bool TFileChooser::Execute(QWidget* owner) {
    // The dialog starts where the last name was chosen.
    const QString chosen = m_kind == Kind::Save
                               ? cw::FileDialog::getSaveFileName(owner, QString(), FileName, Filter)
                               : cw::FileDialog::getOpenFileName(owner, QString(), FileName, Filter);
    // An empty answer is a cancel; FileName then keeps its old value.
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
