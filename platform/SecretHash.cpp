/*
 * Hashes and checks access codes with libsodium's Argon2id string API. Each call first starts
 * libsodium, which may be initialised repeatedly. It then converts the code to UTF-8 and wipes
 * that copy with sodium_memzero once the hash or check is done. The hash string is ASCII, so it is
 * kept as Latin-1.
 */
#include "SecretHash.h"

#include <sodium.h>
#include <stdexcept>

namespace brindler {

namespace {

void startSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString hashSecret(const QString &text)
{
    startSodium();
    QByteArray secret = text.toUtf8();
    // crypto_pwhash_STRBYTES bounds the hash string including its terminating NUL.
    char hash[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(hash, secret.constData(), static_cast<unsigned long long>(secret.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    // The result is checked only after the wipe, so the UTF-8 copy is cleared on the failing path
    // too.
    if (rc != 0)
        throw std::runtime_error("Out of memory while hashing an access code");
    return QString::fromLatin1(hash);
}

bool verifySecret(const QString &hash, const QString &text)
{
    if (hash.isEmpty())
        return false;
    startSodium();
    const QByteArray stored = hash.toLatin1();
    // A stored string must fit that buffer with its terminator; a longer one is rejected without
    // verifying.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray secret = text.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), secret.constData(),
                                             static_cast<unsigned long long>(secret.size())) == 0;
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    return ok;
}

} // namespace brindler
