/*
 * Defines the single program-wide flag EntryDialogOpen, which starts as false.
 */
#include "main/EntryDialogOpen.h"

bool EntryDialogOpen = false;
