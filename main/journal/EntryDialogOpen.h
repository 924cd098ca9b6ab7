#pragma once

// True while a journal entry dialog is open; the main window's help key waits meanwhile.
extern bool EntryDialogOpen;
