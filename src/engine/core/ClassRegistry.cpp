/*
 * Keeps the component classes and finds them by name or C++ type. Add only queues a build
 * function; the first lookup runs the whole queue once and fills both maps. Field and method
 * searches then climb from a class to its bases through further lookups by type.
 */
#include "engine/core/ClassRegistry.h"

#include <cxxabi.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Pending {
    std::type_index type;
    std::string name;
    std::function<void(ClassInfo&)> build;
};

// byName owns each ClassInfo and byType points to the same objects, so class names must be unique.
struct Registry {
    std::vector<Pending> pending;
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::once_flag built;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

// classes register from static initialisers in any order; their field lists are
// built on first lookup, when every registrar has run
Registry& Built() {
    Registry& r = Get();
    // A class added after this has run stays in pending and is not found. A build function must
    // not look up classes, as that would enter the same call_once again; this is why a base is
    // stored as a type and resolved later.
    std::call_once(r.built, [&r] {
        for (auto& p : r.pending) {
            auto info = std::make_unique<ClassInfo>();
            info->name = p.name;
            info->type = p.type;
            p.build(*info);
            // The raw pointer is taken before the move on the next line empties info.
            r.byType[p.type] = info.get();
            r.byName[p.name] = std::move(info);
        }
        r.pending.clear();
    });
    return r;
}

}  // namespace

void ClassRegistry::Add(std::type_index type, std::string name,
                        std::function<void(ClassInfo&)> build) {
    Get().pending.push_back({type, std::move(name), std::move(build)});
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    Registry& r = Built();
    const auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::Find(std::type_index type) {
    Registry& r = Built();
    const auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() {
    std::vector<const ClassInfo*> all;
    for (const auto& [name, info] : Built().byName) {
        all.push_back(info.get());
    }
    return all;
}

const ClassInfo* ClassInfo::base() const {
    // typeid(void) stands for no base. An unregistered base also gives nullptr, which ends the
    // climb.
    return baseType == typeid(void) ? nullptr : ClassRegistry::Find(baseType);
}

// A field declared again in a derived class hides the base's field of that name.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base()) {
        for (const FieldInfo& f : c->fields) {
            if (f.name == field) {
                return &f;
            }
        }
    }
    return nullptr;
}

const std::function<void(Component&)>* ClassInfo::FindMethod(std::string_view method) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base()) {
        const auto it = c->methods.find(std::string(method));
        if (it != c->methods.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

std::string ComponentTypeName(const std::type_info& type) {
    if (const ClassInfo* info = ClassRegistry::Find(type)) {
        return info->name;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the text is copied into name first and then freed
    // here.
    std::free(demangled);
    return name;
}

}  // namespace engine
