#pragma once

#include "main/app/PasswordStore.h"
#include "main/app/uDm.h"

#include <QString>
#include <gtest/gtest.h>

// The stored password value as the next start reads it: through a fresh data module on the file.
inline QString StoredPassword() {
    Tfmdm reopened;
    QString stored;
    EXPECT_TRUE(PasswordStore::read(reopened.tblsyspass, &stored).isOk());
    return stored;
}
