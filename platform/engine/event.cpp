/*
 * Turns calls written as names in JSON into reflected method calls. Loading resolves type and
 * method at once and leaves the target path to a callback queued on the LoadContext; invoking then
 * uses the stored pointers with no lookup by name. CallBoundMethod is the direct route, resolving
 * its names on every call.
 */
#include "platform/engine/event.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

bool CallBoundMethod(GameObject* target, std::string_view typeName, std::string_view method,
                     const MethodArg& arg) {
    if (!target) {
        Log::Error("a call to " + std::string(typeName) + "." + std::string(method) + " found no object");
        return false;
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    Component* component = type ? target->GetComponent(*type) : nullptr;
    if (!component) {
        Log::Error("\"" + target->Path() + "\" carries no " + std::string(typeName));
        return false;
    }
    // The component's own type is asked first, since it may be more derived than typeName; the
    // named type is the fallback.
    const MethodInfo* info = component->type().FindMethod(method);
    if (!info) info = type->FindMethod(method);
    if (!info) {
        Log::Error(std::string(typeName) + " has no bound method \"" + std::string(method) + "\"");
        return false;
    }
    info->call(component, arg);
    return true;
}

}  // namespace tamsolo

namespace tamsolo::detail {

// An entry that is given up is reported through ctx and the loop goes on, so one load can report
// several. Its slot stays with at least the target unset, which makes InvokePersistentCall pass
// over it.
void LoadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, std::type_index dynamicType,
                         LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("an event must be an array of calls, found " + DescribeJsonType(j));
        return;
    }
    calls.clear();
    calls.resize(j.size());  // in place: deferred references write into these slots
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        PersistentCall& call = calls[i];
        if (!c.is_object() || !c.contains("component") || !c.contains("method") ||
            !c["component"].is_string() || !c["method"].is_string()) {
            ctx.Fail("a call needs \"component\" and \"method\" names");
            continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
                ctx.Fail("unknown key \"" + it.key() + "\" in a call");
        }
        const std::string typeName = c["component"].get<std::string>();
        const std::string methodName = c["method"].get<std::string>();
        call.type = TypeRegistry::Find(typeName);
        if (!call.type || !call.type->isInstance) {
            ctx.Fail("a call names the unknown component type \"" + typeName + "\"");
            continue;
        }
        call.method = call.type->FindMethod(methodName);
        if (!call.method) {
            ctx.Fail(typeName + " has no bound method \"" + methodName + "\"");
            continue;
        }
        // The argument is either written or passed by the event. With a float event, a float
        // method without "arg" becomes dynamic, while an int method without one fails. A plain
        // Event has dynamicType void, so there a method with a parameter needs a written "arg".
        if (call.method->argType != typeid(void)) {
            if (c.contains("arg")) {
                if (!call.method->parseArg(c["arg"], call.arg, ctx)) continue;
            } else if (call.method->argType == dynamicType) {
                call.dynamic = true;
            } else {
                ctx.Fail(typeName + "." + methodName + " needs an \"arg\"");
                continue;
            }
        }
        std::string target = c.value("target", std::string());
        if (c.contains("target") && !c["target"].is_string()) {
            ctx.Fail("a call's \"target\" must be a path");
            continue;
        }
        // The callback holds a reference into calls, so the vector must not be resized or
        // destroyed before the deferred work runs. target and typeName are copied because they end
        // with this iteration.
        ctx.Defer([&call, target, typeName](LoadContext& context) {
            GameObject* object = context.FindPath(target);
            if (!object) {
                context.Fail("a call targets \"" + target + "\", which is not in this tree");
                return;
            }
            if (!object->GetComponent(*call.type)) {
                context.Fail("a call targets \"" + target + "\", which carries no " + typeName);
                return;
            }
            call.target = object;
        });
    }
}

// Writes component and method names only, one entry per call in order; an unset pointer gives an
// empty name.
Json SavePersistentCalls(const std::vector<PersistentCall>& calls) {
    Json out = Json::array();
    for (const PersistentCall& call : calls) {
        out.push_back({{"component", call.type ? call.type->name : ""},
                       {"method", call.method ? call.method->name : ""}});
    }
    return out;
}

void InvokePersistentCall(const PersistentCall& call, const MethodArg* dynamicValue) {
    GameObject* target = call.target.get();
    if (!target || !call.type || !call.method) return;
    // Looked up on each invocation, because the component found at load may have been removed
    // since.
    Component* component = target->GetComponent(*call.type);
    if (!component) {
        Log::Error("a call to " + call.type->name + "." + call.method->name +
                   " found no such component on \"" + target->Path() + "\"");
        return;
    }
    call.method->call(component, call.dynamic && dynamicValue ? *dynamicValue : call.arg);
}

}  // namespace tamsolo::detail
