#pragma once
// One-way hashes of access codes (Argon2id through libsodium), so that no
// code is ever stored in clear.

#include <QString>

namespace brindler {

// An Argon2id hash string of the text (UTF-8), with its salt and limits.
// Throws std::runtime_error when libsodium cannot start or runs out of memory.
QString hashSecret(const QString &text);

// True when the text matches the stored hash; false for an empty or
// malformed hash.
bool verifySecret(const QString &hash, const QString &text);

} // namespace brindler
