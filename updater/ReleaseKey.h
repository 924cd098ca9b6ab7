#pragma once

#include <QByteArray>

// The public half of the key that signs every release of the main program (32 bytes, Ed25519).
// The shipped updater defines it in ReleaseKey.cpp as a constant: no file, setting or argument
// can give it another key, so an update from any address must have been signed by us.
QByteArray ReleasePublicKey();
