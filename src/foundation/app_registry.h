// The application-wide state objects: each registered type is made at its first lookup and lives
// until teardown.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace kv {

// One registry serves a run; while it exists it is the current one, so screens reach it through
// the static get<T>(). Objects are disposed in the reverse order of their creation.
class AppRegistry {
public:
    AppRegistry();
    ~AppRegistry();
    AppRegistry(const AppRegistry&) = delete;
    AppRegistry& operator=(const AppRegistry&) = delete;

    // Registers T under its name. Registering a type again, before it was made, replaces its
    // creator (tests swap in objects built over fakes this way).
    template <typename T>
    void add(const QString& name, std::function<std::unique_ptr<T>()> create) {
        static_assert(std::is_base_of_v<QObject, T>, "registered objects are QObjects");
        addEntry(typeid(T), name,
                 [create = std::move(create)]() -> std::unique_ptr<QObject> { return create(); });
    }
    template <typename T> void add(const QString& name) {
        add<T>(name, [] { return std::make_unique<T>(); });
    }

    // The object of T, made now if this is the first lookup. Looking up a type nobody registered
    // is a programming error and stops the program with its name.
    template <typename T> T& object() { return *static_cast<T*>(objectOf(typeid(T))); }
    template <typename T> bool isCreated() const { return isCreated(typeid(T)); }

    // Names in registration order, and of the objects made so far in creation order.
    QStringList registeredNames() const;
    QStringList createdNames() const;

    static AppRegistry* current();
    // The current registry's object of T.
    template <typename T> static T& get() { return current()->object<T>(); }

private:
    struct Entry {
        std::type_index type;
        QString name;
        std::function<std::unique_ptr<QObject>()> create;
        std::unique_ptr<QObject> instance;
        bool creating = false;
    };

    void addEntry(std::type_index type, const QString& name,
                  std::function<std::unique_ptr<QObject>()> create);
    QObject* objectOf(std::type_index type);
    bool isCreated(std::type_index type) const;
    Entry* find(std::type_index type);
    const Entry* find(std::type_index type) const;

    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_creationOrder;
    AppRegistry* m_previous = nullptr;
};

} // namespace kv
