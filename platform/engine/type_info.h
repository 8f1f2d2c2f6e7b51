#pragma once

// The run-time side of reflection: type records, the registry, casts and the builder that describe()
// fills. The field codecs, and with them the full JSON library, are in platform/engine/reflection.h.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/object.h"

namespace tamsolo {

class Asset;
class Component;
class GameObject;
struct TypeInfo;
using Json = nlohmann::json;

/// What a template load knows while it reads one file: where it is (for error lines) and the
/// references that can only be resolved once the whole tree exists.
class LoadContext {
public:
    std::string file;        ///< resource file being read, for error lines
    std::string objectPath;  ///< path of the object being read, for error lines
    std::vector<GameObject*> roots;
    /// Scenes name a root first in every path; a template's paths start below its one root.
    bool rootsNamedInPaths = false;
    /// Unknown keys are errors in templates; JSON records read from outside ignore them.
    bool strictFields = true;
    bool failed = false;
    /// Every error line this load has logged, in order, for callers that hand the reasons on.
    std::vector<std::string> errors;

    /// Logs "<file>: <object path>: <message>" and marks the load as failed.
    void Fail(std::string_view message);
    /// Logs like Fail but the load goes on (a missing picture must not lose the screen).
    void Warn(std::string_view message);
    /// Logs an error line of this load as it stands and keeps it in `errors`.
    void LogError(std::string line);
    /// Runs `resolve` once the tree is complete, with objectPath as it is now.
    void Defer(std::function<void(LoadContext&)> resolve);
    void RunDeferred();

    /// "Panel/Message" from the first root (a template), or from the root named by the first segment
    /// when there are several (a scene). "" is the first root. `Name[k]` picks the k-th namesake.
    GameObject* FindPath(std::string_view path) const;

private:
    std::vector<std::pair<std::string, std::function<void(LoadContext&)>>> deferred_;
};

/// Maps originals to their copies while a subtree is cloned; references outside it stay as they are.
/// Every original is mapped first and looked up after, so a sorted array does: no node per entry.
class CloneContext {
public:
    void Reserve(size_t originals) { map_.reserve(originals); }
    void Map(const Object* original, Object* copy) { map_.emplace_back(original, copy); }
    /// Ends the mapping; Remap is for after this.
    void Seal() {
        std::sort(map_.begin(), map_.end(),
                  [](const Entry& a, const Entry& b) { return Less(a.first, b.first); });
    }
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        const Object* key = original;
        auto it = std::lower_bound(map_.begin(), map_.end(), key,
                                   [](const Entry& e, const Object* k) { return Less(e.first, k); });
        return it == map_.end() || it->first != key ? original : dynamic_cast<T*>(it->second);
    }

private:
    using Entry = std::pair<const Object*, Object*>;
    static bool Less(const Object* a, const Object* b) { return std::less<const Object*>()(a, b); }
    std::vector<Entry> map_;
};

/// A value handed to a bound method: by an authored call (fixed) or by the event that runs it.
using MethodArg =
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, std::shared_ptr<Asset>>;

struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> load;
    std::function<void(const void* from, void* to, const CloneContext& ctx)> copy;
    std::function<Json(const void* owner)> save;
};

struct MethodInfo {
    std::string name;
    std::type_index argType = typeid(void);  ///< decayed argument type, void for none
    std::function<bool(const Json& value, MethodArg& out, LoadContext& ctx)> parseArg;
    std::function<void(Component* self, const MethodArg& arg)> call;
};

/// What dynamic_cast answers for an object of exactly one type, kept per target type. A layout pass
/// asks "is there a LayoutGroup here" thousands of times, and each cast walks the bases comparing
/// type names. Main thread only, like the rest of the engine; an answer, once written, never changes.
class CastMemo {
public:
    static constexpr std::ptrdiff_t kNotABase = std::numeric_limits<std::ptrdiff_t>::min();
    /// The offset of the `target` base in an object of the type, kNotABase, or false when not known yet.
    bool Find(const std::type_info& target, std::ptrdiff_t& offset) const {
        for (const Slot& slot : slots_) {
            if (slot.target == &target) {
                offset = slot.offset;
                return true;
            }
        }
        return false;
    }
    /// Only after Find missed `target`. Out of line: inlined, its growth made every cast save more registers.
    void Add(const std::type_info& target, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* target = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::vector<Slot> slots_;
};

/// Everything the engine knows of a component or record type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  ///< empty for records and abstract types
    bool (*isInstance)(const Component*) = nullptr;      ///< null for records
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;
    /// Casts from an object whose class is exactly this type.
    mutable CastMemo casts;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

/// Types by the names templates use.
class TypeRegistry {
public:
    static void Add(TypeInfo& info);
    static const TypeInfo* Find(std::string_view name);
};

template <class T>
TypeInfo& TypeOf();

namespace detail {
template <class T>
concept Describable = requires(T* t) {
    T::describe;
};
}  // namespace detail

/// How one field type is read from a template, copied by a clone and written back.
template <class T, class Enable = void>
struct Codec;

/// Reads every field of `info` present in `j` into `owner`; unknown keys fail when ctx is strict.
void LoadFields(const TypeInfo& info, void* owner, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reservedKeys = {});
void CopyFields(const TypeInfo& info, const void* from, void* to, const CloneContext& ctx);
Json SaveFields(const TypeInfo& info, const void* owner);

namespace detail {
template <class A>
struct ArgTraits;

template <auto M>
struct MethodTraits;
template <class C, void (C::*M)()>
struct MethodTraits<M> {
    using Class = C;
    using Arg = void;
};
template <class C, class A, void (C::*M)(A)>
struct MethodTraits<M> {
    using Class = C;
    using Arg = A;
};
}  // namespace detail

/// The builder that a type's static describe() fills: one line per field or bindable method.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    /// Owners arrive as void*: a Component* for components, the record itself for records.
    static T* Self(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(owner));
        else
            return static_cast<T*>(owner);
    }
    static const T* Self(const void* owner) { return Self(const_cast<void*>(owner)); }

    template <class M, class C>
    Type& field(const char* fieldName, M C::*member) {
        FieldInfo f;
        f.name = fieldName;
        f.load = [member](void* owner, const Json& j, LoadContext& ctx) {
            Codec<M>::Load(j, Self(owner)->*member, ctx);
        };
        f.copy = [member](const void* from, void* to, const CloneContext& ctx) {
            Codec<M>::Copy(Self(from)->*member, Self(to)->*member, ctx);
        };
        f.save = [member](const void* owner) { return Codec<M>::Save(Self(owner)->*member); };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    /// A field read and written through accessors (a property whose setter has side effects).
    /// Not for references: those must be written in place.
    template <class G, class S>
    Type& property(const char* fieldName, G (T::*getter)() const, void (T::*setter)(S)) {
        using V = std::decay_t<G>;
        FieldInfo f;
        f.name = fieldName;
        f.load = [getter, setter](void* owner, const Json& j, LoadContext& ctx) {
            V value = (Self(owner)->*getter)();
            Codec<V>::Load(j, value, ctx);
            (Self(owner)->*setter)(value);
        };
        f.copy = [getter, setter](const void* from, void* to, const CloneContext& ctx) {
            V value{};
            Codec<V>::Copy((Self(from)->*getter)(), value, ctx);
            (Self(to)->*setter)(value);
        };
        f.save = [getter](const void* owner) { return Codec<V>::Save((Self(owner)->*getter)()); };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    template <auto M>
    Type& method(const char* methodName) {
        using Traits = detail::MethodTraits<M>;
        using C = typename Traits::Class;
        using A = typename Traits::Arg;
        MethodInfo m;
        m.name = methodName;
        if constexpr (std::is_void_v<A>) {
            m.argType = typeid(void);
            m.parseArg = [](const Json&, MethodArg& out, LoadContext&) {
                out = std::monostate{};
                return true;
            };
            m.call = [](Component* self, const MethodArg&) { (static_cast<C*>(self)->*M)(); };
        } else {
            m.argType = typeid(std::decay_t<A>);
            m.parseArg = [](const Json& j, MethodArg& out, LoadContext& ctx) {
                return detail::ArgTraits<A>::Parse(j, out, ctx);
            };
            m.call = [](Component* self, const MethodArg& arg) {
                (static_cast<C*>(self)->*M)(detail::ArgTraits<A>::Get(arg));
            };
        }
        Replace(info_.methods, std::move(m));
        return *this;
    }

    /// Takes over the fields and methods of a described base class.
    template <class Base>
    Type& inherits() {
        const TypeInfo& base = TypeOf<Base>();
        for (const FieldInfo& f : base.fields)
            Replace(info_.fields, FieldInfo(f));
        for (const MethodInfo& m : base.methods)
            Replace(info_.methods, MethodInfo(m));
        return *this;
    }

private:
    template <class Item>
    static void Replace(std::vector<Item>& items, Item item) {
        for (Item& existing : items) {
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        }
        items.push_back(std::move(item));
    }
    TypeInfo& info_;
};

namespace detail {
std::string DefaultTypeName(const std::type_info& type);

template <class T>
TypeInfo& BuildTypeInfo() {
    // Lives for the process: templates and registries point at it.
    auto* info = new TypeInfo();
    info->name = DefaultTypeName(typeid(T));
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        using Hook = void (Component::*)();
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), Hook>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
        info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
    }
    if constexpr (Describable<T>) {
        Type<T> builder(*info);
        T::describe(builder);
    }
    return *info;
}
}  // namespace detail

/// The one TypeInfo of T, built on first use from T::describe when T has one.
template <class T>
TypeInfo& TypeOf() {
    static TypeInfo& info = detail::BuildTypeInfo<T>();
    return info;
}

/// Makes T known to templates under `name`.
template <class T>
void RegisterType(const char* name) {
    TypeInfo& info = TypeOf<T>();
    info.name = name;
    TypeRegistry::Add(info);
}

}  // namespace tamsolo