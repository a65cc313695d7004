// The tabs of the desktop catalogue page: their fixed keys, labels and pictures, and which list
// and add form each key shows.
#pragma once

#include <QList>
#include <QString>

namespace kv {

class ProductsTabs {
public:
    enum class List { All, Items, Categories, Variant, Choices, Extras };
    enum class Form { Item, Category, Variant, Choices, Extras };

    struct Tab {
        const char* key;   // fixed, whatever the display language
        const char* label; // the catalogue text of its label
        const char* icon;  // ":/assets/..." picture
    };

    // The six tabs, top to bottom.
    static const QList<Tab>& tabs();
    static QString firstKey() { return QStringLiteral("All"); }
    // The list of a key, compared as exact text; any other key gives the extras list.
    static List listFor(const QString& key);
    // The add form of a key: "All" and "Items" share the add-item form; any other key gives the
    // add-extra-category form.
    static Form formFor(const QString& key);
};

} // namespace kv
