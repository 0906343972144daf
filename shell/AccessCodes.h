#pragma once
// The two access codes of the main window: the first unlocks the update
// scripts (Level 1), the second opens the choice of visible functions.
// Site.ini [ACCESS] keeps them as Argon2id hashes under LEVEL_1 and LEVEL_2;
// a typed code is compared in upper case and never kept.

#include <QString>

namespace brindler {

enum class AccessCode { None, Level1, Level2 };

class AccessCodes {
public:
    // Reads the hashes from programFolder/Site.ini (missing keys stay empty).
    static AccessCodes load(const QString &programFolder);
    // Stores the hash of code (upper-cased) for level 1 or 2 in Site.ini.
    static void store(const QString &programFolder, int level, const QString &code);

    // Which code the typed text is: its upper-case form must match exactly
    // (blanks count).
    AccessCode check(const QString &typed) const;
    // True when both codes are configured.
    bool configured() const { return !m_level1.isEmpty() && !m_level2.isEmpty(); }

private:
    QString m_level1;
    QString m_level2;
};

inline const QString AccessSection = QStringLiteral("ACCESS");

} // namespace brindler
