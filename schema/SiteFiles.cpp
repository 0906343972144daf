/*
 * Writes the settings files of a new site through IniFile, each section key by key. Site.ini takes
 * the database logins of SiteDefaults and Argon2id hashes of the two access codes. Register.ini,
 * Setup.ini and Brindle.ini get fixed defaults, and PdaPalm.ini points at the Pda folder with its
 * template. Each writer builds its paths inside the folder it is given. writeRegisterIni also
 * creates the Reports folder it names.
 */
#include "SiteFiles.h"

#include "HandheldTemplate.h"
#include "IniFile.h"
#include "SiteDefaults.h"

#include <QDir>
#include <QFile>
#include <sodium.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brindler {

namespace {

using KeyValues = std::vector<std::pair<QString, QString>>;

void writeSection(IniFile &ini, const QString &section, const KeyValues &values)
{
    // Keys are written in the vector's order.
    for (const auto &[key, value] : values)
        ini.writeString(section, key, value);
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

QString accessCodeHash(const QString &code)
{
    // sodium_init may be called many times; it returns 1 once already initialised, so only a
    // negative result is an error.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    // The code is upper-cased before hashing, so the stored hash matches a code typed in any case,
    // provided the check upper-cases too.
    const QByteArray text = code.toUpper().toUtf8();
    // The buffer holds libsodium's NUL-terminated string form, which carries its own salt and
    // limits, so hashing the same code twice gives two different strings.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.constData(), static_cast<unsigned long long>(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to hash an access code");
    // The string form is plain ASCII, so Latin-1 decoding keeps it unchanged.
    return QString::fromLatin1(hash);
}

void writeSiteIni(const QString &folder)
{
    const QString path = inFolder(folder, SiteIniName);
    // Created empty and private first, so the passwords are never readable by others.
    {
        QFile file(path);
        // Opening creates the file, or empties an existing one, before any password goes into it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw IniWriteError(path);
    }
    // Owner read and write only, set before IniFile writes the logins.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    const SiteDefaults &defaults = SiteDefaults::get();
    IniFile ini(path);
    for (LogicalDb db : AllLogicalDbs) {
        const auto &entry = defaults.database(db);
        // Every database section also gets CHARSET UTF8.
        writeSection(ini, aliasOf(db), {{QStringLiteral("DATABASE"), entry.file},
                                        {QStringLiteral("USER"), entry.user},
                                        {QStringLiteral("PASSWORD"), entry.password},
                                        {QStringLiteral("CHARSET"), QStringLiteral("UTF8")}});
    }
    // Only the hashes are written, never the plain codes; they are computed anew on each call.
    writeSection(ini, QStringLiteral("ACCESS"),
                 {{QStringLiteral("LEVEL_1"), accessCodeHash(defaults.accessCode1)},
                  {QStringLiteral("LEVEL_2"), accessCodeHash(defaults.accessCode2)}});
}

void writeRegisterIni(const QString &folder, const SiteFileValues &values)
{
    const QString reports = inFolder(folder, ReportsFolderName);
    // Reports is created before its absolute path is stored under MISC.
    QDir().mkpath(reports);
    IniFile ini(inFolder(folder, QStringLiteral("Register.ini")));
    writeSection(ini, QStringLiteral("STORE"), {{QStringLiteral("DEFAULT_STORE"), values.defaultStore}});
    writeSection(ini, QStringLiteral("LICENSEE"), {{QStringLiteral("LICENSEE_NAME"), values.licenseeName},
                                                   {QStringLiteral("LICENSEE_REG"), QString()}});
    writeSection(ini, QStringLiteral("REPORT"), {{QStringLiteral("CACHE_PAGE"), QStringLiteral("T")},
                                                 {QStringLiteral("MISC"), reports},
                                                 {QStringLiteral("TITLE"), QStringLiteral("0")}});
    writeSection(ini, QStringLiteral("PRINTER"), {{QStringLiteral("DEFAULT_PRINTER"), QString()}});
}

void writeSetupIni(const QString &folder)
{
    // The same fixed values for every site; nothing here comes from SiteDefaults.
    IniFile ini(inFolder(folder, QStringLiteral("Setup.ini")));
    writeSection(ini, QStringLiteral("GENERAL"), {
        // number pictures and rounding of the main window
        {QStringLiteral("COS_PICTURE"), QStringLiteral("0.00")},
        {QStringLiteral("AMT_PICTURE"), QStringLiteral("0.00")},
        {QStringLiteral("QTY_PICTURE"), QStringLiteral("0")},
        {QStringLiteral("RAT_PICTURE"), QStringLiteral("0.00")},
        {QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"), QStringLiteral("B")},
        {QStringLiteral("GENERAL_ROUNDING_CALCULATION"), QStringLiteral("0")},
        {QStringLiteral("GENERAL_ROUNDING_METHOD"), QStringLiteral("0")},
        {QStringLiteral("PRICE_ROUNDING_CALCULATION"), QStringLiteral("0")},
        {QStringLiteral("PRICE_ROUNDING_METHOD"), QStringLiteral("0")},
        {QStringLiteral("SHOW_PASSWORD"), QStringLiteral("T")},
        // price-change history of price presetting
        {QStringLiteral("STOCK_LOG"), QStringLiteral("T")},
        // defaults of items created by the stock import
        {QStringLiteral("REORDER_LEVEL"), QStringLiteral("1")},
        {QStringLiteral("NORMAL_ORDER"), QStringLiteral("1")},
        {QStringLiteral("MIN_QTY"), QStringLiteral("1")},
        {QStringLiteral("MAX_QTY"), QStringLiteral("1")},
        {QStringLiteral("DISCOUNTABLE"), QStringLiteral("T")},
        {QStringLiteral("ACTIVE"), QStringLiteral("T")},
        {QStringLiteral("SALESPERSON"), QStringLiteral("F")},
        {QStringLiteral("BELOW_COST"), QStringLiteral("F")},
        {QStringLiteral("SN_TRACKING"), QStringLiteral("F")},
        {QStringLiteral("COMMISSION_RATE"), QStringLiteral("0")},
        {QStringLiteral("DEFAULT_BRAND"), QStringLiteral("-")},
        {QStringLiteral("DEFAULT_GROUP"), QStringLiteral("-")},
        {QStringLiteral("DEFAULT_UOM"), QStringLiteral("PCS")},
    });
}

void writeBrindleIni(const QString &folder)
{
    IniFile ini(inFolder(folder, QStringLiteral("Brindle.ini")));
    // Eleven fixed keys, each set to 1 under LEVEL_2.
    for (const char *key : {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "90.", "91.", "92."})
        ini.writeString(QStringLiteral("LEVEL_2"), QString::fromLatin1(key), QStringLiteral("1"));
}

void writePdaPalmIni(const QString &folder)
{
    const QString destination = inFolder(folder, HandheldFolderName);
    // mkpath succeeds on an existing folder, so only a failure to create it throws.
    if (!QDir().mkpath(destination))
        throw std::runtime_error(QStringLiteral("Cannot create %1").arg(destination).toStdString());
    // Template.dbf is made before PdaPalm.ini points at its folder.
    createHandheldTemplate(QDir(destination).filePath(HandheldTemplateName));

    IniFile ini(inFolder(folder, QStringLiteral("PdaPalm.ini")));
    // DEFAULT_TARGET names the section written below, so both use HandheldTargetSection. The paths
    // are stored as built from folder, absolute when folder is.
    writeSection(ini, QStringLiteral("GENERAL"), {{QStringLiteral("DEFAULT_TARGET"), HandheldTargetSection},
                                                  {QStringLiteral("TEMPLATE_FILE_PATH"), destination},
                                                  {QStringLiteral("SOURCE_ITEMS_OUTPUT"), QStringLiteral("P")}});
    writeSection(ini, HandheldTargetSection, {{QStringLiteral("DESTINATION_DIR"), destination}});
}

} // namespace brindler
