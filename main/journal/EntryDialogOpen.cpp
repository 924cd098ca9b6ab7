/*
 * Holds the flag shared by the entry dialogs and the main window.
 */
#include "main/journal/EntryDialogOpen.h"

bool EntryDialogOpen = false;
