#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// The registry by type: permanent singletons that live until the process ends, and lazy
// builders whose instance belongs to the route that was newest at its first lookup and is
// dropped when that route leaves the page stack.
class VLRegistry {
public:
    static VLRegistry &instance();

    // Offers an already built instance as a permanent singleton. The first one registered for
    // a type is kept; later offers are dropped (their constructors have run already).
    template<typename T>
    T *put(std::unique_ptr<T> object)
    {
        const std::type_index key(typeid(T));
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.instance)
            return static_cast<T *>(it->second.instance.get());
        Entry entry;
        entry.permanent = true;
        entry.instance = std::shared_ptr<void>(object.release(), [](void *p) { delete static_cast<T *>(p); });
        T *raw = static_cast<T *>(entry.instance.get());
        m_entries[key] = std::move(entry);
        return raw;
    }

    // Registers a builder. While an instance of the type exists whose owner is still on the
    // stack (or which is permanent), nothing changes.
    template<typename T>
    void lazyPut(std::function<std::unique_ptr<T>()> builder)
    {
        const std::type_index key(typeid(T));
        auto it = m_entries.find(key);
        if (it != m_entries.end() && (it->second.permanent || it->second.instance))
            return;
        Entry entry;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> {
            return std::shared_ptr<void>(builder().release(), [](void *p) { delete static_cast<T *>(p); });
        };
        m_entries[key] = std::move(entry);
    }

    // Finds the instance of T, building it when only its builder is registered.
    // Looking up an unregistered type is the caller's fault and throws, naming the type.
    template<typename T>
    T *find()
    {
        const std::type_index key(typeid(T));
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            throw std::logic_error(std::string("nothing registered for ") + typeid(T).name());
        if (!it->second.instance) {
            auto built = it->second.builder();
            // The builder may have looked up and registered other types; find our entry again.
            it = m_entries.find(key);
            it->second.instance = std::move(built);
            it->second.ownerRoute = m_routeProvider ? m_routeProvider() : QString();
        }
        return static_cast<T *>(it->second.instance.get());
    }

    // The instance of T (built when only its builder is registered), or null when nothing is
    // registered for T.
    template<typename T>
    T *tryFind()
    {
        return isRegistered<T>() ? find<T>() : nullptr;
    }

    template<typename T>
    bool isRegistered() const
    {
        return m_entries.count(std::type_index(typeid(T))) > 0;
    }

    template<typename T>
    bool hasInstance() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    // The navigation tells the registry which route is newest, and which routes have left.
    void setRouteProvider(std::function<QString()> provider);
    void routeRemoved(const QString &routeId);

    // Drops everything: at the end of the application while its object still exists, and in tests.
    void reset();

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> builder;
        std::shared_ptr<void> instance;
        bool permanent = false;
        QString ownerRoute;
    };
    std::unordered_map<std::type_index, Entry> m_entries;
    std::function<QString()> m_routeProvider;
};
