/*
 * Gives code that calls the plain AppFolder() the program folder, taken from cw::AppPaths.
 */
#include "main/AppFolder.h"

#include "platform/core/AppPaths.h"

QString AppFolder() {
    return cw::AppPaths::appFolder();
}
