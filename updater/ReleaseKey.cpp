#include "updater/ReleaseKey.h"

// Made with `sign-release --new-key`; its secret half signs the releases and is kept by the
// release manager, away from this repository.
QByteArray ReleasePublicKey() {
    return QByteArray::fromHex("6f615102b2982835a736d1ff5c80d231eb643a6aa11f9a86646dc1f7814e3b59");
}
