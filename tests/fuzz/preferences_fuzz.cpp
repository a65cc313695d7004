// The preferences file loader over arbitrary file contents, read back through every getter.
#include "foundation/preferences_store.h"
#include "fuzz_support.h"

#include <QByteArray>

#include <cstdint>

using namespace kv;
using Json = nlohmann::ordered_json;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The path is never opened: loading an image does not touch the file.
    PreferencesStore store(QStringLiteral("/nonexistent/kv-fuzz/preferences.json"));
    const bool loaded = store.loadImage(bytes);
    const QStringList keys = store.keys();
    if (!loaded) KV_FUZZ_CHECK(keys.isEmpty());
    for (const QString& key : keys) {
        KV_FUZZ_CHECK(store.contains(key));
        const Json raw = store.rawValue(key);
        KV_FUZZ_CHECK(store.getString(key).has_value() == raw.is_string());
        KV_FUZZ_CHECK(store.getBool(key).has_value() == raw.is_boolean());
        if (const auto n = store.getInt(key)) KV_FUZZ_CHECK(raw.is_number_integer());
        if (const auto list = store.getStringList(key))
            KV_FUZZ_CHECK(raw.is_array() && qsizetype(raw.size()) == list->size());
    }
    if (!loaded || bytes.isEmpty()) return 0;

    // A rewrite must keep every member, foreign ones included, in file order.
    const QByteArray original = bytes;
    PreferencesStore reread(QStringLiteral("/nonexistent/kv-fuzz/preferences.json"));
    Json image = Json::parse(original.constData(), original.constData() + original.size());
    const std::string text = image.dump(-1, ' ', false, Json::error_handler_t::replace);
    KV_FUZZ_CHECK(reread.loadImage(QByteArray(text.data(), qsizetype(text.size()))));
    KV_FUZZ_CHECK(reread.keys() == keys);
    return 0;
}
