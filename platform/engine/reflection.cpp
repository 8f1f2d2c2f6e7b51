/*
 * Moves values between JSON and C++ fields by way of TypeInfo tables, which are registered and
 * looked up by name. LoadFields matches each JSON key to a field, whose loader reports trouble
 * through the LoadContext; that logs and collects the messages and raises a failed flag.
 * References to objects may point at parts of the tree not built yet, so LoadObjectRef only queues
 * them, and RunDeferred has to run once the roots are in place. The codecs here leave the target
 * value as it was when loading fails.
 */
#include "platform/engine/reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace tamsolo {

void LoadContext::Fail(std::string_view message) {
    failed = true;
    Warn(message);
}

// Records a message without raising the failed flag; Fail does both. An empty objectPath prints as
// "(root)".
void LoadContext::Warn(std::string_view message) {
    LogError(file + ": " + (objectPath.empty() ? std::string("(root)") : objectPath) + ": " +
             std::string(message));
}

void LoadContext::LogError(std::string line) {
    Log::Error(line);
    errors.push_back(std::move(line));
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    // The path is stored with the step, so that a later failure names the object holding the
    // reference, not the one loaded last.
    deferred_.emplace_back(objectPath, std::move(resolve));
}

void LoadContext::RunDeferred() {
    // Resolving may defer more (a reference inside a reference's target is never loaded twice, but
    // stay safe): run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        objectPath = deferred_[i].first;
        // Moved to a local first: the step may call Defer, and growing deferred_ could relocate
        // the closure while it runs.
        auto step = std::move(deferred_[i].second);
        step(*this);
    }
    deferred_.clear();
}

GameObject* LoadContext::FindPath(std::string_view path) const {
    if (roots.empty()) return nullptr;
    // A lone root is left out of paths unless rootsNamedInPaths is set, so an empty path means
    // that root itself.
    if (roots.size() == 1 && !rootsNamedInPaths)
        return path.empty() ? roots.front() : roots.front()->Find(path);
    return FindFromRoots(roots, path);
}

void CastMemo::Add(const std::type_info& target, std::ptrdiff_t offset) {
    // Keeps the address of the type_info; one obtained from typeid lives until the program ends.
    slots_.push_back({&target, offset});
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods) {
        if (m.name == method) return &m;
    }
    return nullptr;
}

namespace {
// Built on first use, so a registration made during static initialisation finds it ready. The
// transparent comparator lets Find search by string_view without making a string.
std::map<std::string, TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

void TypeRegistry::Add(TypeInfo& info) {
    // A later type of the same name replaces the earlier one. Only the pointer is kept, so the
    // info must outlive its registration.
    Registry()[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Codec<int>::Load(const Json& j, int& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        long long value = j.get<long long>();
        // Compared before narrowing, so 3000000000 is reported rather than wrapped into a negative
        // int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            ctx.Fail("integer out of range: " + j.dump());
            return;
        }
        v = static_cast<int>(value);
        return;
    }
    if (j.is_number_float()) {
        double value = j.get<double>();
        // A float spelling passes if it is whole: 3.0 loads as 3, 3.5 fails. The bound comes
        // before the cast because converting a double outside int's range is undefined.
        if (std::nearbyint(value) == value && std::abs(value) < 2147483647.0) {
            v = static_cast<int>(value);
            return;
        }
    }
    ctx.Fail("expected an integer, found " + detail::DescribeJsonType(j));
}

void Codec<float>::Load(const Json& j, float& v, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail("expected a number, found " + detail::DescribeJsonType(j));
        return;
    }
    // A number past the float's range would be infinity, which writes back as null.
    const float f = j.get<float>();
    if (std::isfinite(f))
        v = f;
    else
        ctx.Fail("number out of range: " + j.dump());
}

namespace {
// Takes exactly N finite numbers. Elements are stored as they are checked, so after a failure
// `out` may be partly filled; callers pass a local array and use it only on true.
template <size_t N>
bool LoadFloats(const Json& j, float (&out)[N], LoadContext& ctx, const char* what) {
    if (j.is_array() && j.size() == N) {
        for (size_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                ctx.Fail(std::string("expected ") + what + ", found " + detail::DescribeJsonType(j));
                return false;
            }
            out[i] = j[i].get<float>();
            if (!std::isfinite(out[i])) {
                ctx.Fail(std::string("number out of range in ") + what + ": " + detail::DescribeJsonType(j));
                return false;
            }
        }
        return true;
    }
    ctx.Fail(std::string("expected ") + what + ", found " + detail::DescribeJsonType(j));
    return false;
}
}  // namespace

void Codec<Color>::Load(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        // A string is settled here, as a colour or a failure; it never reaches the array forms
        // below.
        if (auto c = Color::FromHex(j.get<std::string>())) {
            v = *c;
            return;
        }
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float f[3];
        // Three numbers mean an opaque colour: [1, 0, 0] loads as (1, 0, 0, 1).
        if (LoadFloats(j, f, ctx, "[r, g, b]")) v = {f[0], f[1], f[2], 1};
        return;
    }
    float f[4];
    if (LoadFloats(j, f, ctx, "[r, g, b, a] or \"#RRGGBB\"")) v = {f[0], f[1], f[2], f[3]};
}

void Codec<glm::vec2>::Load(const Json& j, glm::vec2& v, LoadContext& ctx) {
    float f[2];
    if (LoadFloats(j, f, ctx, "[x, y]")) v = {f[0], f[1]};
}

void Codec<glm::vec3>::Load(const Json& j, glm::vec3& v, LoadContext& ctx) {
    // Two numbers are accepted with z set to 0, so [3, 4] loads as (3, 4, 0).
    if (j.is_array() && j.size() == 2) {
        float f2[2];
        if (LoadFloats(j, f2, ctx, "[x, y]")) v = {f2[0], f2[1], 0};
        return;
    }
    float f[3];
    if (LoadFloats(j, f, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
}

void Codec<glm::vec4>::Load(const Json& j, glm::vec4& v, LoadContext& ctx) {
    float f[4];
    if (LoadFloats(j, f, ctx, "[x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
}

// Walks the JSON's keys, not the type's fields, so a field absent from the JSON keeps its present
// value. Reserved keys are skipped even in strict mode, and unknown ones are ignored outside it.
void LoadFields(const TypeInfo& info, void* owner, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reservedKeys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), it.key()) != reservedKeys.end()) continue;
        if (const FieldInfo* f = info.FindField(it.key())) {
            // The flag is cleared for the one field and merged back after. Otherwise, once a first
            // field had failed, each good field after it would also be logged as the place of a
            // failure.
            bool before = ctx.failed;
            ctx.failed = false;
            f->load(owner, it.value(), ctx);
            if (ctx.failed) ctx.LogError("  in field \"" + it.key() + "\" of " + info.name);
            ctx.failed = before || ctx.failed;
        } else if (ctx.strictFields) {
            ctx.Fail(info.name + " has no field \"" + it.key() + "\"");
        }
    }
}

// Both pointers are untyped, so each must point to an object of the type that `info` describes.
void CopyFields(const TypeInfo& info, const void* from, void* to, const CloneContext& ctx) {
    for (const FieldInfo& f : info.fields)
        f.copy(from, to, ctx);
}

Json SaveFields(const TypeInfo& info, const void* owner) {
    // Starts as an object, so a type without fields saves as {} and not as null.
    Json out = Json::object();
    for (const FieldInfo& f : info.fields)
        out[f.name] = f.save(owner);
    return out;
}

namespace detail {

std::string DefaultTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence the free once it is copied. If demangling
    // fails, the raw name serves, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The prefix is 9 characters long: "tamsolo::Door" becomes "Door".
    if (name.rfind("tamsolo::", 0) == 0) name = name.substr(9);
    return name;
}

Json ResourcePathJson(const Asset* asset) {
    // An asset without a resource path saves as null, just as no asset does.
    if (!asset || asset->ResourcePath().empty()) return nullptr;
    return asset->ResourcePath();
}

Component* FindComponentOf(GameObject* object, const TypeInfo& type) {
    if (!object) return nullptr;
    return object->GetComponent(type);
}

namespace {
// The value as dump() writes it, stopped once `out` is past `limit`: a huge or deeply nested value costs
// no more than the few characters shown, and the depth of the walk is bounded by them.
void DumpPrefix(const Json& value, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object()) {
                // The key is wrapped in a Json value to be quoted and escaped like any string.
                // Cutting it to limit + 1 characters still takes `out` past the limit, which ends
                // the walk.
                DumpPrefix(Json(it.key().substr(0, limit + 1)), out, limit);
                out += ':';
            }
            DumpPrefix(*it, out, limit);
        }
        out += value.is_array() ? ']' : '}';
    } else if (value.is_string()) {
        // Cut before escaping; a character cut in two is written as a replacement.
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > limit) {
            out += Json(text.substr(0, limit + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}
}  // namespace

std::string DescribeJsonType(const Json& value) {
    std::string text;
    DumpPrefix(value, text, 40);
    // A cut value is always longer than 40, so the length alone tells. 37 characters and the three
    // dots make 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Checks the shape of the reference now and looks up its target later. Null leaves the slot as it
// is. A plain string is a path to whatever the field expects; the object form may also name a
// component type, which overrides the field's own and turns off wantsObject.
void LoadObjectRef(const Json& j, Ref<Object>* slot, const TypeInfo* componentType, bool wantsObject,
                   LoadContext& ctx) {
    if (j.is_null()) return;
    std::string path;
    const TypeInfo* type = componentType;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        path = j["ref"].get<std::string>();
        if (j.contains("component")) {
            if (!j["component"].is_string()) {
                ctx.Fail("\"component\" must be a type name");
                return;
            }
            // A type name does not depend on the tree, so a wrong one is reported at once.
            type = TypeRegistry::Find(j["component"].get<std::string>());
            if (!type || !type->isInstance) {
                ctx.Fail("unknown component type \"" + j["component"].get<std::string>() + "\"");
                return;
            }
            wantsObject = false;
        }
    } else {
        ctx.Fail("expected {\"ref\": path} or null, found " + DescribeJsonType(j));
        return;
    }
    // Path and type are captured by value because the locals are gone when this runs. The slot is
    // a raw pointer, so its owner must stay in place until RunDeferred has finished.
    ctx.Defer([slot, path, type, wantsObject](LoadContext& c) {
        GameObject* target = c.FindPath(path);
        if (!target) {
            c.Fail("reference to \"" + path + "\", which is not in this tree");
            return;
        }
        if (wantsObject) {
            *slot = Ref<Object>(target);
            return;
        }
        // With no type there is nothing to look for, so it ends in the same error, worded with a
        // plain "component".
        Component* component = type ? target->GetComponent(*type) : nullptr;
        if (!component) {
            c.Fail("reference to \"" + path + "\" needs a " + (type ? type->name : std::string("component")) +
                   ", which that object does not carry");
            return;
        }
        *slot = Ref<Object>(component);
    });
}

}  // namespace detail

}  // namespace tamsolo
