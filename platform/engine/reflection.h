/*
 * Translates C++ values to and from JSON and copies them between object trees, choosing the code
 * at compile time by the value's type. Codec specializations nest: a vector or a described record
 * hands its parts to the codecs of their own types, passing the same context along. Load reports a
 * wrong kind of JSON through the context instead of throwing. References can name objects that do
 * not exist yet, so they are finished in deferred steps that write through raw addresses; a loaded
 * value must therefore stay where it is until those steps have run. ArgTraits does the same work
 * for the arguments of bound methods, which travel in a MethodArg variant.
 */
#pragma once

// What describe() bodies and Register...Types() need: the field codecs over the full JSON library.
// Code that only uses types, casts and fields at run time includes platform/engine/type_info.h.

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
#include "platform/engine/type_info.h"

namespace tamsolo {

/// Names of an enumeration's values, for templates that write them by name.
template <class E>
struct EnumNames {
    // The function-local static gives each enumeration one table for the whole process, created on
    // first use. It is empty until RegisterEnum runs; until then the enum codec accepts only
    // numbers and also saves numbers.
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> values) {
    // Replaces the whole table, so a second call for the same enumeration drops the names given by
    // the first.
    EnumNames<E>::Table() = std::move(values);
}

namespace detail {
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

// Base for values that hold no references into an object tree: plain assignment is a complete
// copy, and the clone context is ignored.
template <class T>
struct PlainCodec {
    static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
    static void Load(const Json& j, bool& v, LoadContext& ctx) {
        // Strict about the kind: 0, 1 or "true" are reported as errors, and v then keeps the value
        // it had before the call.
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
        // Integers count as numbers here, so 3 loads as 3.0.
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

// Chosen for every enumeration type, with or without registered names. MethodArg values of enum
// type are parsed through it too.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static void Load(const Json& j, E& v, LoadContext& ctx) {
        // A number is cast directly without consulting the table, which is how an enumeration
        // without names loads, and how a value that Save wrote as a number comes back.
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<long long>());
            return;
        }
        if (j.is_string()) {
            // The comparison is exact, including case, and the first matching entry wins. If no
            // entry matches, v is left as it was and the name is reported.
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
        // Two names may share a value; the first one registered is written. With the entries
        // {"Left", 0} and {"Start", 0}, both names load as 0, but 0 is saved as "Left".
        for (auto& [name, value] : EnumNames<E>::Table()) {
            if (value == v) return name;
        }
        // A value without a name is kept as its number instead of being lost; the integer branch
        // of Load reads it back.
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
        // Clearing first makes resize create fresh elements, so nothing of the old contents shows
        // through. An element that fails to load keeps its default value while the loop goes on
        // with the others.
        v.clear();
        // Sized once, before any element loads. A Ref element hands its address to a deferred
        // step, so growing the vector item by item could reallocate it and leave earlier addresses
        // dangling.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> packs its elements and returns proxies, which cannot bind to the
            // bool& that Load takes, so the value goes through a local.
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
            // Each element is copied by its own codec rather than by assigning the vector, so that
            // references inside the elements are remapped to the clone. The fresh item also keeps
            // old contents of `to` from mixing in.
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
    // Null is a valid value and empties the pointer, whereas any other JSON that is not a string
    // is an error and leaves v alone.
    static void Load(const Json& j, std::shared_ptr<A>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("expected a resource path, found " + detail::DescribeJsonType(j));
            return;
        }
        // Assigned even when loading fails, so v becomes null in that case. This is reported with
        // Warn, not Fail, as the JSON itself was well formed.
        v = Resources::Load<A>(j.get<std::string>());
        if (!v) ctx.Warn("resource \"" + j.get<std::string>() + "\" could not be loaded");
    }
    static void Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, const CloneContext&) {
        // The clone shares the asset with the original; only the pointer is copied.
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
    // Works in two steps: LoadObjectRef resolves into a Ref<Object> slot, then a deferred step
    // converts the result to Ref<T>. The address of v is captured raw, so v must neither move nor
    // die before the deferred steps run.
    static void Load(const Json& j, Ref<T>& v, LoadContext& ctx) {
        constexpr bool wantsObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Object>;
        const TypeInfo* type = nullptr;
        // For GameObject and Object the type stays null, since there is no component to pick; for
        // other types it tells LoadObjectRef which component is wanted.
        if constexpr (!wantsObject) type = &TypeOf<T>();
        // Ref<T> and Ref<Object> share their layout of pointer + weak token only through conversion,
        // so resolve into a temporary slot and convert when the deferred step runs.
        auto slot = std::make_shared<Ref<Object>>();
        detail::LoadObjectRef(j, slot.get(), type, wantsObject, ctx);
        Ref<T>* target = &v;
        ctx.Defer([slot, target](LoadContext&) {
            // If nothing was resolved, the target keeps its earlier value. If an object was found
            // but is not a T, the cast gives null and the target is emptied.
            if (Object* o = slot->get()) *target = Ref<T>(dynamic_cast<T*>(o));
        });
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& ctx) {
        // The context decides what the copy points to, so a reference within a cloned tree need
        // not keep pointing into the original.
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

template <class T>
void Codec<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                               !std::is_base_of_v<Component, T>>>::Load(const Json& j, T& v,
                                                                        LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object, found " + detail::DescribeJsonType(j));
        return;
    }
    // The fields are filled in place at the address of v, which keeps the addresses that nested
    // references captured valid.
    LoadFields(TypeOf<T>(), &v, j, ctx);
}
template <class T>
void Codec<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                               !std::is_base_of_v<Component, T>>>::Copy(const T& from, T& to,
                                                                        const CloneContext& ctx) {
    // Goes field by field with the context instead of using T's own assignment, which would copy
    // nested references without remapping them.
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

// Covers methods without an argument: there is nothing to parse or fetch, so it has no members.
template <>
struct ArgTraits<void> {};

// Reads an argument that needs no deferred step. Returns whether this one value loaded, and writes
// `out` only on success.
template <class V>
bool ParsePlainArg(const Json& j, MethodArg& out, LoadContext& ctx) {
    V value{};
    // The flag is cleared for a moment to tell an error in this argument from an earlier one, then
    // both are merged. If it was true before and this value loads, the result is true but the flag
    // returns to true; if it was false and this value fails, the flag ends up true.
    bool before = ctx.failed;
    ctx.failed = false;
    Codec<V>::Load(j, value, ctx);
    bool ok = !ctx.failed;
    ctx.failed = before || !ok;
    if (ok) {
        // MethodArg carries enumerations as int, and Get casts them back. Both sides must change
        // together.
        if constexpr (std::is_enum_v<V>)
            out = static_cast<int>(value);
        else
            out = value;
    }
    return ok;
}

// Parse stores an authored argument in the variant and Get takes it out again at the call. The
// parameter type is decayed first, so a method taking const std::string& is handled as
// std::string. The branches of the two functions must agree on which alternative holds which type.
template <class A>
struct ArgTraits {
    using V = std::decay_t<A>;
    // Returning true means that the JSON had a usable form, not that the object or asset it names
    // was found.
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
            // Overwrites the argument even if the slot is still empty; Get then returns nullptr.
            // The raw target means that the MethodArg must keep its address until this step runs.
            ctx.Defer([slot, target](LoadContext&) { *target = *slot; });
            return true;
        } else if constexpr (IsAssetPtr<V>::value) {
            if (!j.is_string()) {
                ctx.Fail("expected a resource path, found " + DescribeJsonType(j));
                return false;
            }
            auto asset = Resources::Load<typename V::element_type>(j.get<std::string>());
            if (!asset) ctx.Warn("resource \"" + j.get<std::string>() + "\" could not be loaded");
            // The variant has one alternative for all asset types, so the pointer is stored as the
            // base. A missing asset is stored as null and still counts as parsed.
            out = std::static_pointer_cast<Asset>(asset);
            return true;
        } else {
            // The condition depends on V, so it fails only when a method with an unsupported
            // parameter type is bound, not whenever the header is compiled.
            static_assert(sizeof(V) == 0, "unsupported argument type for a bound method");
        }
    }
    // Uses get_if, so a variant holding another alternative gives a default value, such as 0, an
    // empty string or nullptr, instead of throwing.
    static V Get(const MethodArg& arg) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string>) {
            if (auto* v = std::get_if<V>(&arg)) return *v;
            return V{};
        } else if constexpr (std::is_enum_v<V>) {
            if (auto* v = std::get_if<int>(&arg)) return static_cast<V>(*v);
            return V{};
        } else if constexpr (std::is_pointer_v<V>) {
            // Yields nullptr both when the reference is empty and when the object is not of the
            // wanted type, so a bound method can receive null.
            if (auto* v = std::get_if<Ref<Object>>(&arg)) return dynamic_cast<V>(v->get());
            return nullptr;
        } else {
            if (auto* v = std::get_if<std::shared_ptr<Asset>>(&arg))
                return std::dynamic_pointer_cast<typename V::element_type>(*v);
            return nullptr;
        }
    }
};
}  // namespace detail

}  // namespace tamsolo
