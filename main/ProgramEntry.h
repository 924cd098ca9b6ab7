#pragma once

#include <QPointer>
#include <memory>

class Tfmdm;
class TfmMain_TY;

// The start and end of the main program. start() runs everything up to the message loop: the
// application title, the data module, the hidden main window, the password prompt, and the
// hidden wait and reminder windows. exec() shows the main window and runs the loop. The object
// owns the long-lived windows and the data module and frees them, in reverse order, when it
// goes, so a refused or failed start leaves no window behind.
//
// A QApplication must exist for the whole life of the object.
class ProgramEntry final {
public:
    ProgramEntry();
    ~ProgramEntry();
    ProgramEntry(const ProgramEntry&) = delete;
    ProgramEntry& operator=(const ProgramEntry&) = delete;

    // True when the message loop should run. False when the database could not be opened or the
    // password could not be read (after an error box), or the password prompt was refused; no
    // window has been shown then, and exitCode() tells the program's result.
    bool start();
    // Shows the main window and runs the message loop until the program ends; its exit code.
    // After a normal end (exit code 0) the windows and the data module are freed and the
    // database gets its automatic backup (AutoBackup).
    int exec();
    // The program's result when start() returned false: 0 for a refused login, 1 for a failure.
    int exitCode() const { return m_exitCode; }

private:
    bool passwordConfirmed();
    // Frees the windows and then the data module; nothing when they are gone already.
    void closeAll();

    std::unique_ptr<Tfmdm> m_dm;
    QPointer<TfmMain_TY> m_main; // guarded: the window may be gone before the program ends
    int m_exitCode = 0;
};
