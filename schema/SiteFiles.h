#pragma once
// The settings files and folders of a new site.

#include "SiteLayout.h"

#include <QString>

namespace brindler {

// What the settings files of a new site point at.
struct SiteFileValues {
    QString defaultStore;      // Register.ini DEFAULT_STORE; empty for an empty site
    QString licenseeName;
};

// Site.ini with the five connections of SiteDefaults and the hashes of the
// two access codes; created readable by its owner only.
void writeSiteIni(const QString &folder);
void writeRegisterIni(const QString &folder, const SiteFileValues &values);
void writeSetupIni(const QString &folder);
// Brindle.ini with every function of the main menu visible.
void writeBrindleIni(const QString &folder);
// PdaPalm.ini and the destination folder holding Template.dbf.
void writePdaPalmIni(const QString &folder);

// An Argon2id hash (libsodium's string form) of an access code, upper-cased
// as the Access Dialog compares it.
QString accessCodeHash(const QString &code);

} // namespace brindler
