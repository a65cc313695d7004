// A table of resolved fonts or drawn pictures kept while the application object lives, and
// emptied when it goes, so that nothing in it outlives the font and paint systems it came from.
#pragma once

#include <QCoreApplication>
#include <QHash>

namespace kv {

// One table per Tag (a type named at the one place that uses it).
template <class Tag, class Key, class Value> QHash<Key, Value>& appLifetimeTable() {
    static QHash<Key, Value> table;
    static bool emptiedAtExit = false;
    if (!emptiedAtExit) {
        emptiedAtExit = true;
        qAddPostRoutine([] {
            table.clear();
            emptiedAtExit = false;
        });
    }
    return table;
}

} // namespace kv
