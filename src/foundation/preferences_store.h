// The key-value store behind AppPref: text, flag, integer and text-list values mirrored to one
// JSON file that is rewritten whole (atomically) after every change.
#pragma once

#include "foundation/box_file.h"
#include "foundation/result.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace kv {

// Keys are given without the file's member prefix. A getter of one kind finds nothing in a value
// of another kind (a flag stored where a text is expected reads as absent), so a hand-edited or
// damaged member never turns into a wrong value of the expected kind.
class PreferencesStore {
public:
    // Every member the store owns is named "<prefix><key>"; other members are kept untouched.
    static QString prefix() { return QStringLiteral("kvprefs."); }

    // A company or product name made safe as a folder name: <>:"/\|?* become '_', trailing
    // blanks and full stops go, at most 255 characters.
    static QString sanitizedName(const QString& name);
    // "<appData>/<company>/<product>", the folder of the preferences and of the secret key.
    static QString folderPath();
    static QString defaultFilePath();

    explicit PreferencesStore(QString filePath);

    // Reads the file once. A missing or empty file gives an empty store. A file that is not a
    // JSON object is renamed to "<name>.corrupt-<UTC time>" and the store starts empty; when it
    // cannot be moved aside (or cannot be read at all) the store starts empty, never writes over
    // it, and the error is returned.
    Status open();
    // Takes the bytes of a preferences file: true with its members when they are a JSON object
    // (or nothing at all), false with an empty store otherwise. The file is not touched.
    bool loadImage(const QByteArray& bytes);
    const QString& filePath() const { return m_filePath; }
    // False when the file must be left alone (see open()); setters then change memory only.
    bool writesFile() const { return m_writesFile; }

    // The store's own map is its only source on this platform, so a reload has nothing newer to
    // take; kept so code written for stores shared between processes reads the same.
    void reload() {}

    // Each write flushes the new file's bytes, and the folder once the new file has its name,
    // through this syncer (the box store's kind), so a power cut brings back neither the old
    // file nor a torn one. Tests put in one that fails a flush; nullptr brings back the normal one.
    void setFileSyncer(std::shared_ptr<BoxFileSyncer> syncer);

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    // The stored JSON value with its kind (null when absent).
    nlohmann::ordered_json rawValue(const QString& key) const;
    bool contains(const QString& key) const;
    // The store's keys in file order.
    QStringList keys() const;

    // Each changes memory at once, then rewrites the file; true when the file was written.
    bool setString(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setStringList(const QString& key, const QStringList& value);
    bool remove(const QString& key);

private:
    bool set(const QString& key, nlohmann::ordered_json value);
    const nlohmann::ordered_json* find(const QString& key) const;
    bool write(const QString& key);

    QString m_filePath;
    // The whole file object, foreign members included, in file order.
    nlohmann::ordered_json m_file = nlohmann::ordered_json::object();
    bool m_writesFile = true;
    std::shared_ptr<BoxFileSyncer> m_syncer = std::make_shared<BoxFileSyncer>();
};

} // namespace kv
