#pragma once
// Creates a site: a folder with the program files, the five databases,
// Site.ini, Register.ini, Setup.ini, Brindle.ini, PdaPalm.ini with its
// handheld folder, and (when asked) demo data.

#include "DemoData.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace brindler {

class UserPort;

struct SiteOptions {
    // Folder holding brindler, brindler-batch and Language/ to copy into the
    // site (normally the running program's folder). Empty, or files that
    // are not there: nothing is copied.
    QString programSource;
    // Demo data of these sizes; no value: empty databases.
    std::optional<DemoSizes> demo;
    QDate lastClosing = QDate::currentDate();
    std::uint64_t seed = 20091130;
};

// A site that cannot be created; the text says which folder and why.
class SiteBuildError : public std::runtime_error {
public:
    explicit SiteBuildError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The folder must be missing or empty. Throws SiteBuildError, DatabaseError,
// IniWriteError; a failed build leaves what it had written. port may be null.
void createSite(const QString &folder, const SiteOptions &options, UserPort *port = nullptr);

} // namespace brindler
