#pragma once

#include <QString>

// The folder of the running program with its trailing separator; every file of the program is
// found from it.
QString AppFolder();
