/*
 * Passes the program folder from cw::AppPaths to callers of the plain AppFolder() function.
 */
#include "main/app/AppFolder.h"

#include "platform/core/AppPaths.h"

QString AppFolder() {
    return cw::AppPaths::appFolder();
}
