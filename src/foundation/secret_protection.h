// Protection of stored secrets: salted digests for secrets that are only checked, and encryption
// bound to the OS user for secrets that must be sent again.
#pragma once

#include "foundation/result.h"

#include <QString>

namespace kv {

class SecretProtection {
public:
    // A salted PBKDF2-HMAC-SHA256 verifier as one text ("pbkdf2-sha256$<iterations>$<salt>$<hash>",
    // base64 parts). A fresh random salt each call.
    static QString makeDigest(const QString& secret);
    // True when `candidate` matches the verifier; constant-time comparison. A malformed verifier
    // never matches.
    static bool verifyDigest(const QString& digest, const QString& candidate);
    static bool looksLikeDigest(const QString& text);

    // AES-256-GCM with a random key kept in a per-user key file of mode 0600
    // ("<appData>/<company>/<product>/secret.key"), made on first use. The result is text
    // ("aesgcm1$<base64 nonce|ciphertext|tag>") safe to store in any text field.
    static Result<QString> protect(const QString& secret);
    static Result<QString> unprotect(const QString& protectedText);
    static bool looksProtected(const QString& text);
};

} // namespace kv
