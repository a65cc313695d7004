/*
 * Keeps preferences in memory as one JSON object and mirrors it to a file. Opening loads the
 * object; getters look members up in it and check their kind; setters change it first and then
 * write the whole object out again. One flag, settled while opening, decides whether the file may
 * be written at all, so a file that could not be read or moved aside is left as it is. A write
 * goes to a temporary file, is flushed, takes the real name, and then the folder is flushed, in
 * that order.
 */
#include "foundation/preferences_store.h"
#include "foundation/json_decode.h"

#include "foundation/app_folders.h"
#include "foundation/private_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <cstdint>
#include <limits>
#include <string>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcPrefs, "kv.preferences")

using Json = nlohmann::ordered_json;

// Adds the prefix that marks the store's own members: key "lang" becomes "kvprefs.lang". Lookups,
// changes and removals all go through here, so they cannot reach a member that lacks the prefix.
std::string memberName(const QString& key) {
    return (PreferencesStore::prefix() + key).toStdString();
}

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Finds a free name, because QFile::rename refuses to replace an existing file and the store would
// then stay in memory only. A second damaged file within the same second gets "-1" after the
// stamp, a third "-2".
QString corruptName(const QString& filePath) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString name = filePath + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFile::exists(name); ++n)
        name = filePath + QStringLiteral(".corrupt-") + stamp + QChar(u'-') + QString::number(n);
    return name;
}

// The folder holds the shop's identity, the staff PIN digests and the web engine's profile; an
// earlier version left it and its files readable by every account.
void makePlacePrivate(const QString& filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    // Before the first write there may be no folder yet; write() makes it when it is needed.
    // Failures below are only logged, so they do not keep the preferences from loading.
    if (!QFileInfo(folder).isDir()) return;
    if (Status s = PrivateFiles::makeTree(folder); !s)
        qCWarning(lcPrefs) << "the preferences folder is not private:" << s.errorMessage();
    // With a path of the caller's choosing, the parent folder is not the store's own and keeps its
    // mode.
    if (filePath != PreferencesStore::defaultFilePath()) return;
    // The company's folder too, which the store made for its product's folder.
    const QString company = QFileInfo(folder).path();
    // Without a company name the product folder lies directly in the application data folder,
    // which other programs share and which must not be closed to them.
    if (company != AppFolders::appData())
        if (Status s = PrivateFiles::makeFolder(company); !s)
            qCWarning(lcPrefs) << "the preferences folder is not private:" << s.errorMessage();
}

} // namespace

// Works in three steps: replace reserved characters, trim the end, then cut to length. "Tea/Co. "
// becomes "Tea_Co", and a name of dots and blanks alone becomes empty, which folderPath() has to
// handle.
QString PreferencesStore::sanitizedName(const QString& name) {
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    QString out = name;
    for (QChar& c : out)
        if (reserved.contains(c)) c = QChar(u'_');
    while (!out.isEmpty() && (out.back() == QChar(u' ') || out.back() == QChar(u'.')))
        out.chop(1);
    return out.left(255);
}

QString PreferencesStore::folderPath() {
    QString product = sanitizedName(AppFolders::productName());
    // A product name with nothing usable left falls back to the executable's base name. A missing
    // company name simply leaves out its folder level.
    if (product.isEmpty())
        product = sanitizedName(QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    const QString company = sanitizedName(AppFolders::companyName());
    QString folder = AppFolders::appData();
    if (!company.isEmpty()) folder += QChar(u'/') + company;
    return folder + QChar(u'/') + product;
}

QString PreferencesStore::defaultFilePath() {
    return folderPath() + QStringLiteral("/preferences.json");
}

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath)) {}

void PreferencesStore::setFileSyncer(std::shared_ptr<BoxFileSyncer> syncer) {
    // write() uses the syncer without a null check, so the member must always hold one.
    m_syncer = syncer ? std::move(syncer) : std::make_shared<BoxFileSyncer>();
}

// Starts from an empty object with writing allowed, so opening again drops what memory held. Of
// the ways out, only an unreadable file and a damaged one that cannot be renamed turn writing off.
Status PreferencesStore::open() {
    m_file = Json::object();
    m_writesFile = true;
    makePlacePrivate(m_filePath);
    QFile file(m_filePath);
    if (!file.exists()) return Status::success();
    if (!file.open(QIODevice::ReadOnly)) {
        // Writing now would replace settings we merely failed to read.
        m_writesFile = false;
        qCWarning(lcPrefs) << "cannot read the preferences file, keeping changes in memory only:"
                           << m_filePath << file.errorString();
        return Error{QStringLiteral("cannot read the preferences file: ") + file.errorString()};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (loadImage(bytes)) return Status::success();

    // Keep the damaged file for inspection and recovery instead of writing over it.
    const QString aside = corruptName(m_filePath);
    if (QFile::rename(m_filePath, aside)) {
        qCWarning(lcPrefs) << "the preferences file is not a JSON object; moved it to" << aside
                           << "and started with empty preferences";
        return Status::success();
    }
    m_writesFile = false;
    qCWarning(lcPrefs) << "the preferences file is not a JSON object and could not be moved aside;"
                       << "keeping changes in memory only:" << m_filePath;
    return Error{QStringLiteral("the preferences file is damaged and could not be moved aside")};
}

bool PreferencesStore::loadImage(const QByteArray& bytes) {
    m_file = Json::object();
    // A file of no bytes is not valid JSON; without this case it would be set aside as damaged.
    if (bytes.isEmpty()) return true;
    Json parsed = decodeJsonOrDiscarded(bytes);
    // Well-formed JSON of another kind, such as an array, is refused too, since members are looked
    // up by name.
    if (!parsed.is_object()) return false;
    m_file = std::move(parsed);
    return true;
}

// The pointer leads into m_file and is good only until the next change: an ordered JSON object
// keeps its members in a vector, which can move them when it grows.
const Json* PreferencesStore::find(const QString& key) const {
    auto it = m_file.find(memberName(key));
    return it == m_file.end() ? nullptr : &*it;
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return fromStd(v->get_ref<const std::string&>());
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    // Both integer forms occur for the same setting: setInt(7) is held as signed until the file is
    // read again, when the parser makes 7 unsigned. A number with a fraction part, even 7.0, is
    // neither and reads as absent.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<qint64>();
    // Non-negative integers parse as unsigned; only those beyond qint64 are out of kind.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<qint64>::max())) return qint64(u);
    }
    return std::nullopt;
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_array()) return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(v->size()));
    for (const auto& element : *v) {
        // One element of another kind makes the whole list absent, rather than returning a
        // shortened one.
        if (!element.is_string()) return std::nullopt;
        out.append(fromStd(element.get_ref<const std::string&>()));
    }
    return out;
}

Json PreferencesStore::rawValue(const QString& key) const {
    const Json* v = find(key);
    return v ? *v : Json();
}

bool PreferencesStore::contains(const QString& key) const {
    return find(key) != nullptr;
}

QStringList PreferencesStore::keys() const {
    QStringList out;
    const std::string p = prefix().toStdString();
    // A foreign member such as "theme" is skipped, while "kvprefs.lang" is listed as "lang", ready
    // to pass to a getter.
    for (const auto& [name, value] : m_file.items())
        if (name.compare(0, p.size(), p) == 0) out.append(fromStd(name.substr(p.size())));
    return out;
}

// Memory is not rolled back when the write fails: getters already see the new value, and the next
// successful write carries it along.
bool PreferencesStore::set(const QString& key, Json value) {
    // operator[] keeps an existing member's place and appends a new one at the end.
    m_file[memberName(key)] = std::move(value);
    return write(key);
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
    return set(key, value.toStdString());
}

bool PreferencesStore::setBool(const QString& key, bool value) {
    return set(key, value);
}

bool PreferencesStore::setInt(const QString& key, qint64 value) {
    return set(key, std::int64_t(value));
}

bool PreferencesStore::setStringList(const QString& key, const QStringList& value) {
    Json array = Json::array();
    for (const QString& element : value)
        array.push_back(element.toStdString());
    return set(key, std::move(array));
}

// Removing an absent key still rewrites the file, so the result tells about the write, not about
// whether the key existed.
bool PreferencesStore::remove(const QString& key) {
    m_file.erase(memberName(key));
    return write(key);
}

// Diagnostics name the key and the file, never the value: some values are secrets.
bool PreferencesStore::write(const QString& key) {
    if (!m_writesFile) {
        qCWarning(lcPrefs) << "preferences not written (the file is left alone), key" << key;
        return false;
    }
    const QFileInfo info(m_filePath);
    // Only a folder that does not exist stops the write. One that exists but cannot be made
    // private gets a warning, because losing the setting would be worse.
    if (Status made = PrivateFiles::makeFolder(info.absolutePath()); !made) {
        if (!info.absoluteDir().exists()) {
            qCWarning(lcPrefs) << "preferences not written, cannot create" << info.absolutePath()
                               << "key" << key;
            return false;
        }
        qCWarning(lcPrefs) << "the preferences folder is not private:" << made.errorMessage();
    }
    // Invalid UTF-16 in a value (a lone surrogate) becomes U+FFFD rather than failing the write.
    const std::string text = m_file.dump(-1, ' ', false, Json::error_handler_t::replace);
    // QSaveFile fills a temporary file and renames it over the target in commit(), so the old
    // preferences stay whole until then.
    QSaveFile file(m_filePath);
    QString failure;
    const bool opened = file.open(QIODevice::WriteOnly);
    // The new file takes the old one's mode, which an earlier version left readable by all.
    if (opened)
        if (Status made = PrivateFiles::makeFile(int(file.handle()), m_filePath); !made)
            qCWarning(lcPrefs) << "the preferences file is not private:" << made.errorMessage();
    // The first failing step ends the chain. flush() hands Qt's buffer to the system before
    // syncData() pushes it to the disk, and commit() comes last so that the real name never leads
    // to bytes that are not yet stored.
    if (!opened) {
        failure = file.errorString();
    } else if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
               !file.flush()) {
        failure = file.errorString();
    } else if (Status synced = m_syncer->syncData(int(file.handle())); !synced) {
        failure = synced.errorMessage();
    } else if (!file.commit()) {
        failure = file.errorString();
    }
    if (!failure.isEmpty()) {
        qCWarning(lcPrefs) << "preferences not written to" << m_filePath << failure << "key" << key;
        file.cancelWriting();
        return false;
    }
    // Until the folder holds the new name on the disk, a power cut can bring back the file
    // before this write: a KOT number handed out since would be handed out again.
    if (Status synced = m_syncer->syncFolder(info.absolutePath()); !synced) {
        qCWarning(lcPrefs) << "preferences written to" << m_filePath
                           << "but not flushed to the disk:" << synced.errorMessage() << "key"
                           << key;
        // Reported as a failure although the new file is in place, because the change may not
        // outlast a power cut.
        return false;
    }
    return true;
}

} // namespace kv
