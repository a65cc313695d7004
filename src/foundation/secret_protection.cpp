/*
 * Keeps secrets in two text forms. A digest holds a salt, a round count and a PBKDF2 hash, and is
 * checked by deriving again from the candidate with the same values. A protected text holds nonce,
 * ciphertext and tag from AES-256-GCM and can be turned back into the secret, but only with the
 * key file it was made with. protect() creates that file when it is missing; unprotect() never
 * does. Both readers check the shape of their input before doing costly work or touching the key.
 */
#include "foundation/secret_protection.h"

#include "foundation/preferences_store.h"
#include "foundation/private_files.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

// 120,000 rounds of PBKDF2-HMAC-SHA256 take roughly 50-100 ms on a till-class CPU. A check runs
// on the one event loop, so this is the most the cashier should wait; the count is stored in
// every verifier, so a later release can raise it and still check old verifiers.
constexpr int kIterations = 120000;
// A verifier asking for more rounds than this is treated as malformed, so a damaged or planted
// verifier cannot freeze the event loop.
constexpr int kMaxIterations = 10000000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kKeyBytes = 32;
// The nonce and tag sizes fix where each part lies in a protected text, so changing either makes
// stored texts unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

const QString kDigestScheme = QStringLiteral("pbkdf2-sha256");
const QString kProtectedPrefix = QStringLiteral("aesgcm1$");
// Bound into the authentication tag, so a ciphertext made for another purpose or format version
// does not verify here.
const QByteArray kAssociatedData = QByteArrayLiteral("aesgcm1");

// Holds key material and wipes it when it goes out of scope.
class SecretBytes {
public:
    explicit SecretBytes(qsizetype size = 0) : m_bytes(size, '\0') {}
    ~SecretBytes() {
        if (!m_bytes.isEmpty()) OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size()));
    }
    // A copy would share or duplicate the key bytes and outlive the wipe; a move leaves the source
    // empty, with nothing to clean.
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) {}

    QByteArray& bytes() { return m_bytes; }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_bytes.data()); }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool randomBytes(unsigned char* out, int size) {
    return RAND_bytes(out, size) == 1;
}

// Refuses text with a stray character instead of skipping it, so damaged input gives no value
// rather than different bytes.
std::optional<QByteArray> strictBase64(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return decoded.decoded;
}

std::optional<QByteArray> pbkdf2(const QByteArray& secret, const QByteArray& salt, int iterations,
                                 int length) {
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return std::nullopt;
    return out;
}

struct ParsedDigest {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Accepts exactly four parts split at the dollar sign. The round count must fit an int and lie in
// 1 to kMaxIterations, the salt needs at least 8 bytes and the hash 16 to 64. The hash's length
// later decides how many bytes verifyDigest derives, so it has to be bounded here.
std::optional<ParsedDigest> parseDigest(const QString& text) {
    const QStringList parts = text.split(QChar(u'$'));
    if (parts.size() != 4 || parts[0] != kDigestScheme) return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    auto salt = strictBase64(parts[2]);
    auto hash = strictBase64(parts[3]);
    if (!salt || !hash || salt->size() < 8 || hash->size() < 16 || hash->size() > 64)
        return std::nullopt;
    return ParsedDigest{iterations, *salt, *hash};
}

QString keyFolder() {
    return PreferencesStore::folderPath();
}

QString keyFilePath() {
    return keyFolder() + QStringLiteral("/secret.key");
}

// write() may take only part of the bytes or be interrupted by a signal, so it loops until all are
// out. The fsync comes before createKey links the file to its final name, so that name is not
// given to data still waiting to be flushed.
Status writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Error{QStringLiteral("could not write the secret key file")};
        done += n;
    }
    if (::fsync(fd) != 0) return Error{QStringLiteral("could not flush the secret key file")};
    return Status::success();
}

Result<SecretBytes> readKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("could not read the secret key file")};
    SecretBytes key;
    // One byte more than a key so a longer (damaged) file is noticed.
    key.bytes() = file.read(kKeyBytes + 1);
    if (key.size() != kKeyBytes)
        return Error{QStringLiteral("the secret key file is damaged (wrong length)")};
    return key;
}

// Writes a fresh key to a temporary file created 0600 and links it into place, so the key file
// either does not exist or is complete: a crash half-way never leaves a short key behind, and
// two processes racing to create it end up sharing the first one's key.
Result<SecretBytes> createKey(const QString& path) {
    if (!PrivateFiles::makeFolder(keyFolder()))
        return Error{QStringLiteral("could not create the folder of the secret key file")};
    SecretBytes key(kKeyBytes);
    if (!randomBytes(key.data(), kKeyBytes))
        return Error{QStringLiteral("no random source for the secret key")};

    const QByteArray finalName = QFile::encodeName(path);
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        unsigned char tag[6];
        if (!randomBytes(tag, sizeof tag))
            return Error{QStringLiteral("no random source for the secret key")};
        tempName = finalName + ".tmp-" +
                   QByteArray(reinterpret_cast<const char*>(tag), sizeof tag).toHex();
        // O_EXCL refuses a name that already exists, so another process's temporary file is not
        // overwritten. Only that case is worth a new random name, up to eight tries; other errors
        // would just repeat.
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Error{QStringLiteral("could not create the secret key file")};

    Status written = writeAll(fd, key.bytes());
    ::close(fd);
    if (!written) {
        ::unlink(tempName.constData());
        return written.error();
    }
    // link() fails when the final name exists, where rename() would replace it and lose a key that
    // may already have encrypted something.
    const int linked = ::link(tempName.constData(), finalName.constData());
    // Saved now because the unlink below can change errno.
    const int linkErrno = errno;
    ::unlink(tempName.constData());
    if (linked == 0) return key;
    // Another process was first: its key is used and the fresh one is dropped.
    if (linkErrno == EEXIST) return readKey(path);
    return Error{QStringLiteral("could not create the secret key file")};
}

// A missing key is an error when decrypting, since a new random key could not open anything
// encrypted before.
Result<SecretBytes> loadKey(bool createIfMissing) {
    const QString path = keyFilePath();
    if (QFile::exists(path)) return readKey(path);
    if (!createIfMissing) return Error{QStringLiteral("the secret key file is missing")};
    return createKey(path);
}

} // namespace

// Returns an empty text when the random source or the derivation fails; callers must check for it,
// as parseDigest rejects such a text.
QString SecretProtection::makeDigest(const QString& secret) {
    QByteArray salt(kSaltBytes, '\0');
    if (!randomBytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes)) return {};
    QByteArray clear = secret.toUtf8();
    auto hash = pbkdf2(clear, salt, kIterations, kHashBytes);
    // Wiped before the result is looked at, so the failure path clears it too.
    OPENSSL_cleanse(clear.data(), size_t(clear.size()));
    if (!hash) return {};
    return kDigestScheme + QChar(u'$') + QString::number(kIterations) + QChar(u'$') +
           QString::fromLatin1(salt.toBase64()) + QChar(u'$') +
           QString::fromLatin1(hash->toBase64());
}

bool SecretProtection::verifyDigest(const QString& digest, const QString& candidate) {
    auto parsed = parseDigest(digest);
    if (!parsed) return false;
    QByteArray clear = candidate.toUtf8();
    // Rounds, salt and length come from the stored digest, not from today's constants, so digests
    // made with other settings still verify. Deriving the stored length also gives the comparison
    // two buffers of equal size.
    auto hash = pbkdf2(clear, parsed->salt, parsed->iterations, int(parsed->hash.size()));
    OPENSSL_cleanse(clear.data(), size_t(clear.size()));
    if (!hash) return false;
    return CRYPTO_memcmp(hash->constData(), parsed->hash.constData(), size_t(hash->size())) == 0;
}

// Checks the form only; it derives nothing, so it is cheap.
bool SecretProtection::looksLikeDigest(const QString& text) {
    return parseDigest(text).has_value();
}

// Output is the prefix plus base64 of nonce, ciphertext and tag. GCM does not pad, so a 5-byte
// secret gives 12 + 5 + 16 = 33 bytes, 44 base64 characters and 52 with the prefix. The nonce is
// random for each call, because reusing one with the same key breaks GCM; the same secret
// therefore gives a different text each time.
Result<QString> SecretProtection::protect(const QString& secret) {
    auto key = loadKey(true);
    if (!key) return key.error();

    unsigned char nonce[kNonceBytes];
    if (!randomBytes(nonce, kNonceBytes))
        return Error{QStringLiteral("no random source for the nonce")};

    CipherContext ctx(EVP_CIPHER_CTX_new());
    const Error failed{QStringLiteral("encryption failed")};
    if (!ctx) return failed;
    // The cipher is chosen first and the nonce length set next; key and nonce follow in a second
    // init, because the length must be known before the nonce is read.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) != 1)
        return failed;

    int len = 0;
    // A null output buffer marks these bytes as associated data: authenticated but not written
    // out. They must go in before the secret, and unprotect must supply the same ones.
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(kAssociatedData.constData()),
                          int(kAssociatedData.size())) != 1)
        return failed;

    SecretBytes clear;
    clear.bytes() = secret.toUtf8();
    QByteArray out(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    std::copy(nonce, nonce + kNonceBytes, outBytes);
    int written = 0;
    // An empty secret has nothing to encrypt and yields just nonce and tag, 28 bytes.
    if (clear.size() > 0) {
        if (EVP_EncryptUpdate(ctx.get(), outBytes + kNonceBytes, &len, clear.data(),
                              int(clear.size())) != 1)
            return failed;
        written = len;
    }
    // The tag can be read only after this call has finished the encryption.
    if (EVP_EncryptFinal_ex(ctx.get(), outBytes + kNonceBytes + written, &len) != 1) return failed;
    written += len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                            outBytes + kNonceBytes + written) != 1)
        return failed;
    out.truncate(kNonceBytes + written + kTagBytes);
    return kProtectedPrefix + QString::fromLatin1(out.toBase64());
}

Result<QString> SecretProtection::unprotect(const QString& protectedText) {
    if (!protectedText.startsWith(kProtectedPrefix))
        return Error{QStringLiteral("not a protected secret")};
    auto raw = strictBase64(protectedText.mid(kProtectedPrefix.size()));
    // 28 bytes is the least possible, an empty secret; this also keeps cipherLen below from going
    // negative.
    if (!raw || raw->size() < kNonceBytes + kTagBytes)
        return Error{QStringLiteral("the protected secret is malformed")};

    auto key = loadKey(false);
    if (!key) return key.error();

    const auto* in = reinterpret_cast<const unsigned char*>(raw->constData());
    const int cipherLen = int(raw->size()) - kNonceBytes - kTagBytes;
    const Error failed{QStringLiteral("the protected secret does not verify")};

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return failed;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), in) != 1)
        return failed;

    int len = 0;
    if (EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(kAssociatedData.constData()),
                          int(kAssociatedData.size())) != 1)
        return failed;

    SecretBytes clear(cipherLen + kTagBytes);
    int written = 0;
    if (cipherLen > 0) {
        // These bytes are not yet authenticated and must not be used before DecryptFinal succeeds.
        if (EVP_DecryptUpdate(ctx.get(), clear.data(), &len, in + kNonceBytes, cipherLen) != 1)
            return failed;
        written = len;
    }
    // The tag is checked by DecryptFinal; OpenSSL's API takes a non-const pointer here.
    QByteArray tag = raw->right(kTagBytes);
    // The expected tag has to be set before DecryptFinal, which compares it with the computed one.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1)
        return failed;
    // Fails if the nonce, ciphertext, tag or associated data was altered, or the key is a
    // different one. The clear bytes are then wiped by SecretBytes and not returned.
    if (EVP_DecryptFinal_ex(ctx.get(), clear.data() + written, &len) != 1) return failed;
    written += len;
    return QString::fromUtf8(clear.bytes().constData(), written);
}

// Tests prefix, base64 and minimum length without the key, so a text that passes can still fail in
// unprotect.
bool SecretProtection::looksProtected(const QString& text) {
    if (!text.startsWith(kProtectedPrefix)) return false;
    auto raw = strictBase64(text.mid(kProtectedPrefix.size()));
    return raw && raw->size() >= kNonceBytes + kTagBytes;
}

} // namespace kv
