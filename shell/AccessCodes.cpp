/*
 * Reads and writes the two access-code hashes in the program folder's Site.ini and tells which of
 * them a typed text is. load reads both keys, store hashes the upper-cased code into one key, and
 * check upper-cases the typed text before verifying it against the level 1 hash and then the level
 * 2 hash.
 */
#include "AccessCodes.h"

#include "IniFile.h"
#include "SecretHash.h"
#include "SiteConfig.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace brindler {

namespace {

QString keyOf(int level)
{
    return QStringLiteral("LEVEL_%1").arg(level);
}

} // namespace

AccessCodes AccessCodes::load(const QString &programFolder)
{
    const IniFile ini(QDir(programFolder).filePath(SiteIniName));
    AccessCodes codes;
    codes.m_level1 = ini.readString(AccessSection, keyOf(1));
    codes.m_level2 = ini.readString(AccessSection, keyOf(2));
    return codes;
}

void AccessCodes::store(const QString &programFolder, int level, const QString &code)
{
    // Any other level is refused before the file is opened, so no key other than LEVEL_1 or
    // LEVEL_2 is ever written.
    if (level != 1 && level != 2)
        throw std::invalid_argument("access level must be 1 or 2");
    const QString path = QDir(programFolder).filePath(SiteIniName);
    IniFile ini(path);
    // The stored hash is of the upper-cased code, matching check, which upper-cases what is typed.
    ini.writeString(AccessSection, keyOf(level), hashSecret(code.toUpper()));
    // Site.ini also holds database passwords: owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

AccessCode AccessCodes::check(const QString &typed) const
{
    const QString code = typed.toUpper();
    // Level 1 is tried first, so a text that verifies against both hashes counts as Level1.
    if (verifySecret(m_level1, code))
        return AccessCode::Level1;
    if (verifySecret(m_level2, code))
        return AccessCode::Level2;
    return AccessCode::None;
}

} // namespace brindler
