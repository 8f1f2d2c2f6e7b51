#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace tamsolo {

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

/// Names of an enumeration's values, for templates that write them by name.
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> values) {
    EnumNames<E>::Table() = std::move(values);
}

namespace detail {
template <class T>
concept Describable = requires(T* t) {
    T::describe;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};

Json ResourcePathJson(const Asset* asset);
Component* FindComponentOf(GameObject* object, const TypeInfo& type);
std::string DescribeJsonType(const Json& value);
}  // namespace detail

/// How one field type is read from a template, copied by a clone and written back.
template <class T, class Enable = void>
struct Codec;

template <class T>
struct PlainCodec {
    static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
    static void Load(const Json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.Fail("expected true or false, found " + detail::DescribeJsonType(j));
    }
    static Json Save(const bool& v) { return v; }
};

template <>
struct Codec<int> : PlainCodec<int> {
    static void Load(const Json& j, int& v, LoadContext& ctx);
    static Json Save(const int& v) { return v; }
};

template <>
struct Codec<float> : PlainCodec<float> {
    static void Load(const Json& j, float& v, LoadContext& ctx);
    static Json Save(const float& v) { return v; }
};

template <>
struct Codec<double> : PlainCodec<double> {
    static void Load(const Json& j, double& v, LoadContext& ctx) {
        if (j.is_number())
            v = j.get<double>();
        else
            ctx.Fail("expected a number, found " + detail::DescribeJsonType(j));
    }
    static Json Save(const double& v) { return v; }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
    static void Load(const Json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.Fail("expected a string, found " + detail::DescribeJsonType(j));
    }
    static Json Save(const std::string& v) { return v; }
};

template <>
struct Codec<Color> : PlainCodec<Color> {
    static void Load(const Json& j, Color& v, LoadContext& ctx);
    static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct Codec<glm::vec2> : PlainCodec<glm::vec2> {
    static void Load(const Json& j, glm::vec2& v, LoadContext& ctx);
    static Json Save(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<glm::vec3> : PlainCodec<glm::vec3> {
    static void Load(const Json& j, glm::vec3& v, LoadContext& ctx);
    static Json Save(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<glm::vec4> : PlainCodec<glm::vec4> {
    static void Load(const Json& j, glm::vec4& v, LoadContext& ctx);
    static Json Save(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static void Load(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<long long>());
            return;
        }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<E>::Table()) {
                if (name == j.get<std::string>()) {
                    v = value;
                    return;
                }
            }
            ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            return;
        }
        ctx.Fail("expected a name or a number, found " + detail::DescribeJsonType(j));
    }
    static Json Save(const E& v) {
        for (auto& [name, value] : EnumNames<E>::Table()) {
            if (value == v) return name;
        }
        return static_cast<long long>(v);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Load(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected an array, found " + detail::DescribeJsonType(j));
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                Codec<bool>::Load(j[i], item, ctx);
                v[i] = item;
            } else {
                // In place: references inside elements are filled in once the tree is complete.
                Codec<T>::Load(j[i], v[i], ctx);
            }
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            T item{};
            Codec<T>::Copy(from[i], item, ctx);
            to[i] = std::move(item);
        }
    }
    static Json Save(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v)
            out.push_back(Codec<T>::Save(item));
        return out;
    }
};

/// Asset references: a resource path in the file, the shared asset in memory.
template <class A>
struct Codec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Load(const Json& j, std::shared_ptr<A>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("expected a resource path, found " + detail::DescribeJsonType(j));
            return;
        }
        v = Resources::Load<A>(j.get<std::string>());
        if (!v) ctx.Warn("resource \"" + j.get<std::string>() + "\" could not be loaded");
    }
    static void Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, const CloneContext&) {
        to = from;
    }
    static Json Save(const std::shared_ptr<A>& v) { return detail::ResourcePathJson(v.get()); }
};

namespace detail {
/// Resolves {"ref": "path", "component": "Type"} against the tree being loaded, writing into `slot`
/// (which must outlive the load: fields of objects in that tree).
void LoadObjectRef(const Json& j, Ref<Object>* slot, const TypeInfo* componentType, bool wantsObject,
                   LoadContext& ctx);
}  // namespace detail

/// References to objects or components inside the same tree.
template <class T>
struct Codec<Ref<T>> {
    static void Load(const Json& j, Ref<T>& v, LoadContext& ctx) {
        constexpr bool wantsObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Object>;
        const TypeInfo* type = nullptr;
        if constexpr (!wantsObject) type = &TypeOf<T>();
        // Ref<T> and Ref<Object> share their layout of pointer + weak token only through conversion,
        // so resolve into a temporary slot and convert when the deferred step runs.
        auto slot = std::make_shared<Ref<Object>>();
        detail::LoadObjectRef(j, slot.get(), type, wantsObject, ctx);
        Ref<T>* target = &v;
        ctx.Defer([slot, target](LoadContext&) {
            if (Object* o = slot->get()) *target = Ref<T>(dynamic_cast<T*>(o));
        });
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& ctx) {
        to = Ref<T>(ctx.Remap(from.get()));
    }
    static Json Save(const Ref<T>& v) { return v ? Json(v->name) : Json(); }
};

/// Nested plain records (types with a static describe()).
template <class T>
struct Codec<
    T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> && !std::is_base_of_v<Component, T>>> {
    static void Load(const Json& j, T& v, LoadContext& ctx);
    static void Copy(const T& from, T& to, const CloneContext& ctx);
    static Json Save(const T& v);
};

/// Reads every field of `info` present in `j` into `owner`; unknown keys fail when ctx is strict.
void LoadFields(const TypeInfo& info, void* owner, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reservedKeys = {});
void CopyFields(const TypeInfo& info, const void* from, void* to, const CloneContext& ctx);
Json SaveFields(const TypeInfo& info, const void* owner);

template <class T>
void Codec<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                               !std::is_base_of_v<Component, T>>>::Load(const Json& j, T& v,
                                                                        LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object, found " + detail::DescribeJsonType(j));
        return;
    }
    LoadFields(TypeOf<T>(), &v, j, ctx);
}
template <class T>
void Codec<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                               !std::is_base_of_v<Component, T>>>::Copy(const T& from, T& to,
                                                                        const CloneContext& ctx) {
    CopyFields(TypeOf<T>(), &from, &to, ctx);
}
template <class T>
Json Codec<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                               !std::is_base_of_v<Component, T>>>::Save(const T& v) {
    return SaveFields(TypeOf<T>(), &v);
}

namespace detail {
template <class A>
struct ArgTraits;

template <>
struct ArgTraits<void> {};

template <class V>
bool ParsePlainArg(const Json& j, MethodArg& out, LoadContext& ctx) {
    V value{};
    bool before = ctx.failed;
    ctx.failed = false;
    Codec<V>::Load(j, value, ctx);
    bool ok = !ctx.failed;
    ctx.failed = before || !ok;
    if (ok) {
        if constexpr (std::is_enum_v<V>)
            out = static_cast<int>(value);
        else
            out = value;
    }
    return ok;
}

template <class A>
struct ArgTraits {
    using V = std::decay_t<A>;
    static bool Parse(const Json& j, MethodArg& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string> || std::is_enum_v<V>) {
            return ParsePlainArg<V>(j, out, ctx);
        } else if constexpr (std::is_pointer_v<V>) {
            using P = std::remove_pointer_t<V>;
            constexpr bool wantsObject = std::is_same_v<P, GameObject>;
            const TypeInfo* type = nullptr;
            if constexpr (!wantsObject) type = &TypeOf<P>();
            auto slot = std::make_shared<Ref<Object>>();
            LoadObjectRef(j, slot.get(), type, wantsObject, ctx);
            // The argument lives in the authored call, which outlives the load; fill it at the end.
            MethodArg* target = &out;
            ctx.Defer([slot, target](LoadContext&) { *target = *slot; });
            return true;
        } else if constexpr (IsAssetPtr<V>::value) {
            if (!j.is_string()) {
                ctx.Fail("expected a resource path, found " + DescribeJsonType(j));
                return false;
            }
            auto asset = Resources::Load<typename V::element_type>(j.get<std::string>());
            if (!asset) ctx.Warn("resource \"" + j.get<std::string>() + "\" could not be loaded");
            out = std::static_pointer_cast<Asset>(asset);
            return true;
        } else {
            static_assert(sizeof(V) == 0, "unsupported argument type for a bound method");
        }
    }
    static V Get(const MethodArg& arg) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string>) {
            if (auto* v = std::get_if<V>(&arg)) return *v;
            return V{};
        } else if constexpr (std::is_enum_v<V>) {
            if (auto* v = std::get_if<int>(&arg)) return static_cast<V>(*v);
            return V{};
        } else if constexpr (std::is_pointer_v<V>) {
            if (auto* v = std::get_if<Ref<Object>>(&arg)) return dynamic_cast<V>(v->get());
            return nullptr;
        } else {
            if (auto* v = std::get_if<std::shared_ptr<Asset>>(&arg))
                return std::dynamic_pointer_cast<typename V::element_type>(*v);
            return nullptr;
        }
    }
};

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
