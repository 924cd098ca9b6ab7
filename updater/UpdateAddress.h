#pragma once

#include <QString>
#include <QUrl>

// Where the updater fetches the main program: the product site's address unless a file
// "update.ini" beside the updater names another server (section [Update], key Url), as
// organisations with a mirror expect. Every download is checked against the release key built
// into the updater, so another address cannot deliver a program we did not sign.
namespace UpdateAddress {

QUrl productSite();
// The address to use for an updater living in `updaterFolder` (with its trailing separator).
// An entry that is not an http or https address with a host is ignored. An address that ends
// in "/" names the folder that holds the program: "tallyo.exe" is added.
QUrl forFolder(const QString& updaterFolder);
// The address of a release's detached signature: the release's address with ".sig" added.
QUrl signatureOf(const QUrl& release);
// The address of a release's signed statement of its version: the release's address with
// ".release" added.
QUrl statementOf(const QUrl& release);

} // namespace UpdateAddress
