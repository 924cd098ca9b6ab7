#pragma once

#include <QString>

class QWidget;

// A file dialog as a window keeps it: its kind and filter ("description|pattern" pairs), and the
// name chosen last, which stays after the dialog has closed and may be changed by the window.
class TFileChooser final {
public:
    enum class Kind { Open, Save };

    TFileChooser(Kind kind, QString filter) : Filter(std::move(filter)), m_kind(kind) {}

    // Shows the dialog (through cw::FileDialog); true when a name was chosen, which FileName then
    // holds. A cancel leaves FileName as it was.
    bool Execute(QWidget* owner);

    QString Filter;
    QString FileName;

private:
    Kind m_kind;
};
