/*
 * Makes registered objects on first lookup and destroys them in reverse order. addEntry() stores a
 * creator, objectOf() runs it and records the entry's index, and the destructor walks those
 * indexes backwards. Indexes are used because m_entries may reallocate; they stay valid as long as
 * entries are not removed or reordered.
 */
#include "foundation/app_registry.h"

#include <QtGlobal>

namespace kv {
namespace {
AppRegistry* g_currentRegistry = nullptr;
}

// Registries nest like a stack: with A current, making B puts B in front, and destroying B gives A
// back.
AppRegistry::AppRegistry() : m_previous(g_currentRegistry) {
    g_currentRegistry = this;
}

AppRegistry::~AppRegistry() {
    // Later objects may hold on to earlier ones, so they go first.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it)
        m_entries[*it].instance.reset();
    if (g_currentRegistry == this) g_currentRegistry = m_previous;
}

AppRegistry* AppRegistry::current() {
    if (!g_currentRegistry) qFatal("No application registry is running");
    return g_currentRegistry;
}

void AppRegistry::addEntry(std::type_index type, const QString& name,
                           std::function<std::unique_ptr<QObject>()> create) {
    // Replacing in place keeps the entry's index and its position in registeredNames().
    if (Entry* entry = find(type)) {
        if (entry->instance)
            qFatal("%s is registered again after it was made", qUtf8Printable(entry->name));
        entry->name = name;
        entry->create = std::move(create);
        return;
    }
    m_entries.push_back(Entry{type, name, std::move(create), nullptr, false});
}

QObject* AppRegistry::objectOf(std::type_index type) {
    Entry* entry = find(type);
    if (!entry) qFatal("No registered state object of type %s", type.name());
    if (entry->instance) return entry->instance.get();
    if (entry->creating)
        qFatal("%s looks itself up while it is being made", qUtf8Printable(entry->name));
    // Set before the creator runs, so a cycle such as A needing B needing A stops at the qFatal
    // above instead of recursing without end.
    entry->creating = true;
    std::unique_ptr<QObject> made = entry->create();
    // The creator may have looked up other types, which can move entries: find ours again.
    entry = find(type);
    entry->creating = false;
    entry->instance = std::move(made);
    // Recorded after the creator returns, so whatever it looked up comes first: if A's creator
    // makes B, the order is B, A and teardown destroys A before B.
    m_creationOrder.push_back(static_cast<std::size_t>(entry - m_entries.data()));
    return entry->instance.get();
}

bool AppRegistry::isCreated(std::type_index type) const {
    const Entry* entry = find(type);
    return entry && entry->instance;
}

QStringList AppRegistry::registeredNames() const {
    QStringList names;
    for (const Entry& entry : m_entries)
        names << entry.name;
    return names;
}

QStringList AppRegistry::createdNames() const {
    QStringList names;
    for (std::size_t index : m_creationOrder)
        names << m_entries[index].name;
    return names;
}

AppRegistry::Entry* AppRegistry::find(std::type_index type) {
    for (Entry& entry : m_entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

const AppRegistry::Entry* AppRegistry::find(std::type_index type) const {
    for (const Entry& entry : m_entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

} // namespace kv
