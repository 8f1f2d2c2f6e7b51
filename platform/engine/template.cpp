/*
 * Turns JSON into prototype object trees, and prototype trees into copies. Parsing builds objects
 * recursively, notes errors in a LoadContext and runs deferred work once the roots stand; one
 * failure rejects the whole file. Cloning takes two passes: the first builds the structure and
 * records which copy belongs to which original, the second copies component fields with the help
 * of that map. A nested "template" joins the two halves, since the parser loads the other file
 * through Resources and clones its root. The paths being loaded are kept in the current world's
 * services, which is how nested loads see each other.
 */
#include "platform/engine/template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {

// The keys that ParseObject accepts; any other is an error, so a misspelled key does not pass
// unnoticed. A new key must be added here as well as handled there.
const std::vector<std::string_view> kObjectKeys = {"name", "active",     "tag",      "layer",   "transform",
                                                   "rect", "components", "children", "template"};

// Set by the UI layer when it registers its types; the engine knows no UI type by name.
const TypeInfo* gRectType = nullptr;

// Templates the current world is reading right now, innermost last: one that includes itself is refused.
// Only a world loads templates (Resources refuses without one), so there always is one here.
struct LoadingTemplates {
    std::vector<std::string> paths;
};
std::vector<std::string>& LoadingStack() {
    return World::Current().services().Get<LoadingTemplates>().paths;
}

// An object written as {"template": "Screens/MainMenu", ...}: a copy of that template's root, with the
// keys written beside it applied on top.
std::unique_ptr<GameObject> CopyNestedTemplate(const Json& j, LoadContext& ctx) {
    // The caller has checked that the key exists, which operator[] on a const Json requires.
    if (!j["template"].is_string()) {
        ctx.Fail("\"template\" must be a resource path");
        return nullptr;
    }
    const std::string path = j["template"].get<std::string>();
    auto& stack = LoadingStack();
    // If A includes B and B includes A, the stack holds {A, B} when A comes up again, and the load
    // stops here instead of descending further.
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        ctx.Fail("template \"" + path + "\" includes itself");
        return nullptr;
    }
    auto nested = Resources::Load<Template>(path);
    if (!nested || !nested->root()) {
        ctx.Fail("template \"" + path + "\" could not be loaded");
        return nullptr;
    }
    return CloneTree(*nested->root());
}

// The items of an array, or none after an error line. A reference, never a copy: a copy of "children"
// would copy the whole subtree below it, at every level of the tree.
const Json& ItemsOf(const Json& list, std::string_view notAnArray, LoadContext& ctx) {
    // Static, because the function returns a reference to it that must outlive the call.
    static const Json kNone = Json::array();
    if (list.is_array()) return list;
    ctx.Fail(notAnArray);
    return kNone;
}

// Builds one object with everything below it. nullptr means that the object itself could not be
// made; smaller errors go to ctx and parsing continues with the next key. Parse refuses the file
// in both cases, so a half-filled object does not get out.
std::unique_ptr<GameObject> ParseObject(const Json& j, LoadContext& ctx, const std::string& parentPath) {
    if (!j.is_object()) {
        // The object has no name yet, so the error is placed at its parent.
        ctx.objectPath = parentPath;
        ctx.Fail("an object must be a JSON object, found " + detail::DescribeJsonType(j));
        return nullptr;
    }
    std::unique_ptr<GameObject> object;
    if (j.contains("template")) {
        ctx.objectPath = parentPath;
        object = CopyNestedTemplate(j, ctx);
        if (!object) return nullptr;
    }
    // A nested template's root lends its name unless a "name" is written beside it. An object with
    // neither is called "GameObject".
    std::string name = object ? object->name : "GameObject";
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            ctx.objectPath = parentPath;
            ctx.Fail("\"name\" must be a string");
            return nullptr;
        }
        name = j["name"].get<std::string>();
    }
    // With parent path "Canvas/Panel" and name "Title" this is "Canvas/Panel/Title"; a root's path
    // is just its name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.objectPath = path;
    if (object)
        object->name = name;
    else
        object = std::make_unique<GameObject>(name);

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            ctx.Fail("unknown object key \"" + key + "\"");
    }
    // From here on a key is applied just when it is written, so whatever a nested template brought
    // stays in place for keys that are absent.
    if (j.contains("active")) {
        bool active = true;
        Codec<bool>::Load(j["active"], active, ctx);
        object->SetActive(active);
    }
    if (j.contains("tag")) Codec<std::string>::Load(j["tag"], object->tag, ctx);
    if (j.contains("layer")) Codec<int>::Load(j["layer"], object->layer, ctx);

    // One of three branches places the object: adjust a rect that a nested template brought, turn
    // a plain transform into a rect, or fill in the plain transform. When "rect" is written,
    // "transform" is not read.
    const TypeInfo* rectType = gRectType;
    if (j.contains("rect") && rectType && &object->transform()->type() == rectType) {
        // A nested template's rect: adjust it in place.
        if (!j["rect"].is_object())
            ctx.Fail("\"rect\" must be an object");
        else
            LoadFields(object->transform()->type(), static_cast<Component*>(object->transform()), j["rect"],
                       ctx);
    } else if (j.contains("rect")) {
        if (!rectType || !rectType->create) {
            ctx.Fail("\"rect\" needs the UI layer, which is not registered");
        } else if (!j["rect"].is_object()) {
            ctx.Fail("\"rect\" must be an object");
        } else {
            std::unique_ptr<Component> made = rectType->create();
            std::unique_ptr<Transform> rect(dynamic_cast<Transform*>(made.release()));
            // The fields are loaded after the replacement and through the returned pointer,
            // because `rect` has been moved from.
            Transform* t = object->ReplaceTransform(std::move(rect), *rectType);
            LoadFields(*rectType, static_cast<Component*>(t), j["rect"], ctx);
        }
    } else if (j.contains("transform")) {
        if (!j["transform"].is_object())
            ctx.Fail("\"transform\" must be an object");
        else
            LoadFields(TypeOf<Transform>(), static_cast<Component*>(object->transform()), j["transform"],
                       ctx);
    }

    if (j.contains("components")) {
        for (const Json& c : ItemsOf(j["components"], "\"components\" must be an array", ctx)) {
            ctx.objectPath = path;
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Fail("a component needs a \"type\" name");
                continue;
            }
            const std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            // Being registered is not enough: a type without create or isInstance is refused just
            // like an unknown name.
            if (!type || !type->create || !type->isInstance) {
                ctx.Fail("unknown component type \"" + typeName + "\"");
                continue;
            }
            // Components written beside "template" are added to the copied ones; this loop does
            // not look for an existing component of the same type to adjust.
            Component* component = object->AddComponent(*type);
            if (c.contains("enabled")) {
                bool enabled = true;
                Codec<bool>::Load(c["enabled"], enabled, ctx);
                component->SetEnabled(enabled);
            }
            // The listed keys belong to the format and are not fields. In {"type": "Door",
            // "enabled": true, "speed": 2} just "speed" is looked up in the type.
            LoadFields(*type, component, c, ctx, {"type", "enabled", "fields"});
            // Fields whose names the format itself uses ("type", "enabled") are written inside "fields".
            if (c.contains("fields")) {
                if (c["fields"].is_object())
                    LoadFields(*type, component, c["fields"], ctx);
                else
                    ctx.Fail("\"fields\" must be an object");
            }
        }
    }

    if (j.contains("children")) {
        for (const Json& child : ItemsOf(j["children"], "\"children\" must be an array", ctx)) {
            // A child that could not be made is left out and its siblings are still parsed. Each
            // child is complete, with its own children, before it is adopted, and it comes after
            // the children that a nested template brought.
            if (auto made = ParseObject(child, ctx, path)) object->AdoptChild(std::move(made));
        }
    }
    return object;
}

// Logs both kinds of failure, unreadable file and bad JSON, under `label`, so callers just return
// on nullopt.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(label + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Json> parsed = ParseJson(text.str(), error);
    if (!parsed) Log::Error(label + ": " + error);
    return parsed;
}

// An upper bound: what CloneStructure skips (being destroyed) is counted too.
void CountForClone(const GameObject& object, size_t& objects, size_t& components) {
    ++objects;
    // The first component is the transform. It is left out here because CloneTrees reserves room
    // for one transform per object separately.
    components += object.components().size() - 1;
    for (const auto& child : object.children())
        CountForClone(*child, objects, components);
}

// Copies the shape of a subtree: objects, transforms and components, but no component fields yet.
// Every copy is entered in ctx, and every component besides the transform also goes into `pairs`
// for the field pass. The caller has already named `to`.
void CloneStructure(const GameObject& from, GameObject& to, CloneContext& ctx,
                    std::vector<std::pair<const Component*, Component*>>& pairs) {
    ctx.Map(&from, &to);
    to.tag = from.tag;
    to.layer = from.layer;
    to.SetActive(from.activeSelf());
    const Transform* fromT = from.transform();
    // A new GameObject comes with a plain Transform, so just an original with another transform
    // type, such as a rect, needs a replacement.
    if (&fromT->type() != &TypeOf<Transform>() && fromT->type().create) {
        std::unique_ptr<Component> made = fromT->type().create();
        to.ReplaceTransform(std::unique_ptr<Transform>(dynamic_cast<Transform*>(made.release())),
                            fromT->type());
    }
    // Placement and mapping follow the replacement: done earlier, both would refer to the
    // transform that was thrown away. The transform is not in `pairs`, so this call is what
    // carries its values over.
    to.transform()->CopyPlacementFrom(*fromT);
    ctx.Map(fromT, to.transform());
    const auto& components = from.components();
    // Starts at 1 because the transform at index 0 is done above.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        // A skipped component gets no entry in the map, so no copy exists for references to it.
        if (c->IsDestroyPendingComponent()) continue;
        Component* copy = to.AddComponent(c->type());
        if (!copy) continue;
        copy->SetEnabled(c->enabled());
        ctx.Map(c, copy);
        pairs.emplace_back(c, copy);
    }
    for (const auto& child : from.children()) {
        if (child->IsDestroyPending()) continue;
        auto copy = std::make_unique<GameObject>(child->name);
        // Stays valid after the move below, which passes on ownership without moving the object
        // itself.
        GameObject& ref = *copy;
        to.AdoptChild(std::move(copy));
        CloneStructure(*child, ref, ctx, pairs);
    }
}

}  // namespace

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& file) {
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    return Parse(*parsed, file);
}

std::shared_ptr<Template> Template::Parse(const Json& json, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    auto result = std::make_shared<Template>();
    // The "objects" key alone decides whether this is a scene; without it the whole JSON value is
    // read as one root object.
    if (json.is_object() && json.contains("objects")) {
        result->isScene_ = true;
        // A scene without a "name" takes it from the file: "Scenes/Level1.json" gives "Level1".
        result->name_ = json.value("name", std::filesystem::path(file).stem().string());
        if (!json["objects"].is_array()) {
            ctx.Fail("\"objects\" must be an array");
            return nullptr;
        }
        for (const Json& o : json["objects"]) {
            if (auto made = ParseObject(o, ctx, "")) result->roots_.push_back(std::move(made));
        }
    } else {
        if (auto made = ParseObject(json, ctx, "")) {
            result->name_ = made->name;
            result->roots_.push_back(std::move(made));
        }
    }
    for (auto& r : result->roots_)
        ctx.roots.push_back(r.get());
    // In a scene every path starts with the name of one of its roots, even when there is only one.
    ctx.rootsNamedInPaths = result->isScene_;
    // Work put off during parsing runs now that every root exists, so it can reach objects written
    // later in the file. It can fail as well, which is why ctx.failed is tested after it.
    ctx.RunDeferred();
    // An empty "objects" array is refused too, so a parsed template has at least one root.
    if (ctx.failed || result->roots_.empty()) return nullptr;
    return result;
}

// `root` must not be null: its name is read before ownership moves into the template.
std::shared_ptr<Template> Template::FromObject(std::unique_ptr<GameObject> root) {
    auto result = std::make_shared<Template>();
    result->name_ = root->name;
    result->roots_.push_back(std::move(root));
    return result;
}

// Kept as a plain pointer for the whole process, not per world, so the TypeInfo must outlive every
// later parse. nullptr makes "rect" an error again.
void Template::SetRectType(const TypeInfo* type) {
    gRectType = type;
}

void Template::RegisterLoader() {
    Resources::RegisterLoader<Template>({".json"},
                                        [](const std::filesystem::path& file, const std::string& path) {
                                            auto json = ReadJsonFile(file, path + ".json");
                                            if (!json) return std::shared_ptr<Template>();
                                            // On the stack while its JSON is parsed, since nested
                                            // templates load from within Parse. The path goes in
                                            // without ".json", the form in which "template" names
                                            // it, so that the search in CopyNestedTemplate can
                                            // match.
                                            LoadingStack().push_back(path);
                                            auto parsed = Parse(*json, path + ".json");
                                            LoadingStack().pop_back();
                                            return parsed;
                                        });
}

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    auto copies = CloneTrees({&original});
    // One original gives exactly one copy, so front() exists.
    return std::move(copies.front());
}

std::vector<std::unique_ptr<GameObject>> CloneTrees(const std::vector<const GameObject*>& originals) {
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    size_t objects = 0;
    size_t components = 0;
    for (const GameObject* original : originals)
        CountForClone(*original, objects, components);
    // Three objects with five further components need 3 + 3 + 5 = 11 entries. Skipped objects and
    // components just leave some of the room unused.
    ctx.Reserve(2 * objects + components);  // each object, its transform and its other components
    pairs.reserve(components);
    std::vector<std::unique_ptr<GameObject>> copies;
    copies.reserve(originals.size());
    for (const GameObject* original : originals) {
        auto copy = std::make_unique<GameObject>(original->name);
        CloneStructure(*original, *copy, ctx, pairs);
        copies.push_back(std::move(copy));
    }
    // Comes after the last Map and before the field pass, which uses the finished map.
    ctx.Seal();
    // Fields second, so that references can point anywhere in the copies, across roots too.
    for (auto& [from, to] : pairs)
        CopyFields(from->type(), from, to, ctx);
    return copies;
}

namespace detail {
// `owner` must point to an object of the type that `type` describes, since void* hides any
// mismatch. After false it may be partly filled, so the caller must discard it, as
// RegisterDataAsset does.
bool LoadDataAssetFile(const std::filesystem::path& file, const std::string& path, const TypeInfo& type,
                       void* owner) {
    auto json = ReadJsonFile(file, path + ".json");
    if (!json) return false;
    LoadContext ctx;
    ctx.file = path + ".json";
    if (!json->is_object()) {
        ctx.Fail("a data asset must be a JSON object");
        return false;
    }
    // A "type" key in the file is allowed and not taken for a field.
    LoadFields(type, owner, *json, ctx, {"type"});
    ctx.RunDeferred();
    return !ctx.failed;
}
}  // namespace detail

}  // namespace tamsolo
