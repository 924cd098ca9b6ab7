#include "main/ProgramEntry.h"

#include "main/app/MessageBoxes.h"
#include "main/app/PasswordStore.h"
#include "main/app/Refusal.h"
#include "main/app/uDm.h"
#include "main/app/uLogin.h"
#include "main/app/uWaitForm.h"
#include "main/events/uNoteTX.h"
#include "main/maintenance/AutoBackup.h"
#include "main/maintenance/Compaction.h"
#include "main/shell/uMain.h"
#include "platform/core/AtomicFile.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QApplication>
#include <QFileInfo>
#include <thread>

namespace {

// Temporary copies that a run cut off (killed, a power cut) left beside the book, among its
// automatic backups and in the compaction's folder. A copy that another running program still
// writes is kept: its writer holds a lock on it.
void removeLeftoverCopies() {
    cw::AtomicFile::removeLeftovers(QFileInfo(Tfmdm::databasePath()).absolutePath() +
                                    QStringLiteral("/.*.XXXXXX"));
    cw::AtomicFile::removeLeftovers(AutoBackup::folder() + QStringLiteral(".*.XXXXXX"));
    cw::AtomicFile::removeLeftovers(CompactionTemplate());
}

} // namespace

ProgramEntry::ProgramEntry() = default;

ProgramEntry::~ProgramEntry() {
    closeAll();
}

void ProgramEntry::closeAll() {
    // The windows hold queries on the data module's connection, so they go first. The wait and
    // reminder windows belong to the main window and go with it.
    delete m_main.data();
    fmMain_TY = nullptr;
    fmWaitForm = nullptr;
    fmNoteTx = nullptr;
    m_dm.reset();
}

bool ProgramEntry::start() {
    QApplication::setApplicationName(QStringLiteral("Cashwren"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cashwren"));
    // Before anything of this run writes a temporary copy of its own.
    removeLeftoverCopies();
    // The copies made at the last ends are checked while the windows are built, as reading a
    // large one through takes a moment; however the start ends, the check is over when it returns.
    std::jthread backupCheck(AutoBackup::checkNewCopies);

    m_dm = std::make_unique<Tfmdm>();
    fmdm = m_dm.get();
    // Without its database the program can do nothing useful; say which file and stop before
    // any window exists.
    if (!fmdm->openStatus()) {
        MsgInfo(fmdm->openStatus().message(), 2);
        m_exitCode = 1;
        return false;
    }

    // A database that lacks what the window is built from ends the start with the reason: a
    // raised error shows here, a failing navigation statement has shown its own box.
    const bool built = cw::runGuarded(nullptr, [this] {
        fmMain_TY = new TfmMain_TY();
        m_main = fmMain_TY;
    });
    if (!built || !m_main->Built()) {
        // Gone at once, so that the close it asked for does not ask the person again.
        delete m_main.data();
        fmMain_TY = nullptr;
        m_exitCode = 1;
        return false;
    }

    if (!passwordConfirmed())
        return false;

    // Told only to whoever may see the program's data, before the windows come up.
    backupCheck.join();
    if (const QString notice = fmdm->ReadOnlyNotice(); !notice.isEmpty())
        MsgInfo(notice, 1);
    AutoBackup::reportFailure();
    fmWaitForm = new TfmWaitForm(fmMain_TY);
    fmNoteTx = new TfmNoteTx(fmMain_TY);
    return true;
}

bool ProgramEntry::passwordConfirmed() {
    QString stored;
    // A password that cannot be read is not taken for "no password".
    if (const cw::Status s = PasswordStore::read(fmdm->tblsyspass, &stored); !s) {
        MsgInfo(s.message(), 2);
        m_exitCode = 1;
        return false;
    }
    if (PasswordStore::isBlank(stored))
        return true;
    TfmLogin login;
    if (login.exec() == QDialog::Accepted)
        return true;
    m_exitCode = 0;
    return false;
}

int ProgramEntry::exec() {
    fmMain_TY->show();
    const int exitCode = QApplication::exec();
    // Only a normal end copies the database; a lost connection ends with 1.
    if (exitCode != 0)
        return exitCode;
    // A Setting table that cannot be read is told (no window is left to own the box) and leaves
    // the usual number of copies.
    int keep = AutoBackup::kDefaultKeep;
    (void)cw::runGuarded(nullptr, [&keep] {
        cw::Status refused;
        keep = AutoBackup::keepSetting(&refused);
        TellRefusal(refused, nullptr);
    });
    // The copy is taken from the file as the program leaves it, with every window gone and the
    // connection closed; a failure is remembered for the next start and never holds up the end.
    closeAll();
    (void)AutoBackup::atExit(keep);
    return exitCode;
}
