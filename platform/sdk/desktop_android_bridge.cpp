/*
 * Imitates the few Android intent calls that sharing text needs, using small C++ records. A caller
 * builds an intent with NewObject and CallMethod, may wrap it through CallStaticMethod, and passes
 * it to "startActivity" on the object from CurrentActivity. StartActivity then unwraps and checks
 * the intent and offers its text to the link opener and the clipboard. Handles share ownership of
 * their State and carry the bridge's address, so only the bridge that made one can read it.
 */
#include "platform/sdk/desktop_android_bridge.h"

#include <SDL2/SDL.h>

#include <map>

#include "platform/engine/log.h"
#include "platform/services/application.h"

namespace tamsolo {

namespace {
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Gives nullptr when the value holds another type, so callers check the type and fetch the text in
// one step.
const std::string* AsString(const JavaValue& v) {
    return std::get_if<std::string>(&v);
}

void Unsupported(const std::string& what) {
    Log::Warning("Desktop Android bridge: unsupported " + what);
}
}  // namespace

// One record serves intents and the activity; kind decides which methods CallMethod accepts. A
// chooser is also an Intent, with the wrapped intent's handle among its extras.
struct DesktopAndroidBridge::State {
    enum class Kind { Intent, Activity } kind = Kind::Intent;
    std::string action;
    std::string type;
    std::map<std::string, JavaValue> extras;
};

DesktopAndroidBridge::DesktopAndroidBridge()
    : DesktopAndroidBridge([](const std::string& link) { return Application::OpenURL(link); },
                           SystemClipboard) {}

DesktopAndroidBridge::DesktopAndroidBridge(Opener opener, Clipboard clipboard)
    : opener_(std::move(opener)), clipboard_(std::move(clipboard)) {}

// Stamps the handle with this bridge, which As<State> compares before it casts the untyped pointer
// back.
JavaObject DesktopAndroidBridge::Make(State state) {
    return JavaObject(this, std::make_shared<State>(std::move(state)));
}

JavaObject DesktopAndroidBridge::NewObject(const std::string& className, const std::vector<JavaValue>& args) {
    if (className != kIntent || !args.empty()) {
        Unsupported("constructor " + className + " with " + std::to_string(args.size()) + " arguments");
        return {};
    }
    return Make({});
}

JavaValue DesktopAndroidBridge::GetStaticField(const std::string& className, const std::string& field) {
    static const std::map<std::string, std::string> fields = {
        {"ACTION_SEND", kActionSend}, {"ACTION_CHOOSER", kActionChooser}, {"EXTRA_SUBJECT", kExtraSubject},
        {"EXTRA_TEXT", kExtraText},   {"EXTRA_INTENT", kExtraIntent},     {"EXTRA_TITLE", kExtraTitle}};
    auto it = fields.find(field);
    if (className != kIntent || it == fields.end()) {
        Unsupported("static field " + className + "." + field);
        return {};
    }
    return it->second;
}

JavaValue DesktopAndroidBridge::CallMethod(const JavaObject& target, const std::string& method,
                                           const std::vector<JavaValue>& args) {
    // Null for an empty handle as well as for another bridge's, since an empty handle has no
    // owner.
    State* state = target.As<State>(this);
    if (!state) {
        Unsupported("call of " + method + " on an object this bridge did not make");
        return {};
    }
    if (state->kind == State::Kind::Intent) {
        // The setters answer with the intent itself, as the Android ones do.
        if (method == "setAction" && args.size() == 1 && AsString(args[0])) {
            state->action = *AsString(args[0]);
            // The returned handle shares the same State, so chained setters all change one intent.
            return target;
        }
        if (method == "setType" && args.size() == 1 && AsString(args[0])) {
            state->type = *AsString(args[0]);
            return target;
        }
        if (method == "putExtra" && args.size() == 2 && AsString(args[0])) {
            // A repeated key replaces the earlier value. Any type is stored here; StartActivity
            // decides later what it can use.
            state->extras[*AsString(args[0])] = args[1];
            return target;
        }
    } else if (method == "startActivity" && args.size() == 1 && std::get_if<JavaObject>(&args[0])) {
        StartActivity(std::get<JavaObject>(args[0]));
        // The outcome of StartActivity is dropped, so a caller gets the same empty value whether
        // or not the text went out.
        return {};
    }
    Unsupported("method " + method + " with " + std::to_string(args.size()) + " arguments");
    return {};
}

JavaValue DesktopAndroidBridge::CallStaticMethod(const std::string& className, const std::string& method,
                                                 const std::vector<JavaValue>& args) {
    if (className == kIntent && method == "createChooser" && args.size() == 2 &&
        std::get_if<JavaObject>(&args[0]) && std::get<JavaObject>(args[0]).As<State>(this)) {
        State chooser;
        chooser.action = kActionChooser;
        // Holds the handle, not a copy of the intent: the inner intent stays alive with the
        // chooser, and changes made to it before the start still count.
        chooser.extras[kExtraIntent] = args[0];
        chooser.extras[kExtraTitle] = args[1];
        return Make(std::move(chooser));
    }
    Unsupported("static method " + className + "." + method);
    return {};
}

JavaObject DesktopAndroidBridge::CurrentActivity() {
    // Made on first use and then kept, so repeated calls return handles that compare equal.
    if (!activity_) {
        State activity;
        activity.kind = State::Kind::Activity;
        activity_ = Make(std::move(activity));
    }
    return activity_;
}

bool DesktopAndroidBridge::IsEditor() const {
    return Application::IsEditor();
}

bool DesktopAndroidBridge::StartActivity(const JavaObject& intent) {
    const State* send = intent.As<State>(this);
    // Unwraps one level only. A chooser inside a chooser still has the chooser action afterwards
    // and is refused by the check below.
    if (send && send->action == kActionChooser) {
        auto it = send->extras.find(kExtraIntent);
        send = it == send->extras.end()               ? nullptr
               : std::get_if<JavaObject>(&it->second) ? std::get<JavaObject>(it->second).As<State>(this)
                                                      : nullptr;
    }
    if (!send || send->kind != State::Kind::Intent || send->action != kActionSend ||
        send->type != "text/plain") {
        Unsupported("activity: only a plain-text send can be offered on the desktop");
        return false;
    }
    // A missing or non-string extra becomes empty text, so a share without a subject still goes
    // out.
    auto extra = [send](const char* key) {
        auto it = send->extras.find(key);
        const std::string* text = it == send->extras.end() ? nullptr : AsString(it->second);
        return text ? *text : std::string();
    };
    const std::string subject = extra(kExtraSubject);
    const std::string text = extra(kExtraText);
    bool opened = opener_ && opener_(MailLink(subject, text));
    // Computed apart from the opener's result, because joining both calls with || would skip the
    // clipboard whenever the link opened. An empty function counts as a failure.
    bool copied = clipboard_ && clipboard_(text);
    if (!opened && !copied) Log::Warning("Share: neither a mail program nor the clipboard took the text");
    return opened || copied;
}

std::string DesktopAndroidBridge::PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and c >> 4 would index
        // outside the hex table. As unsigned, "é" in UTF-8 (C3 A9) becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == '\n' || c == '\r') {
            out += "%0D%0A";
            // Swallows the second half of a CR LF pair, so "a\r\nb" gives one break, "a%0D%0Ab",
            // just as "a\nb" does.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

// Encoding keeps the user's text from splitting the link: subject "Hi" and text "a&b" give
// "mailto:?subject=Hi&body=a%26b".
std::string DesktopAndroidBridge::MailLink(std::string_view subject, std::string_view text) {
    return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(text);
}

bool DesktopAndroidBridge::SystemClipboard(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, so without one the text goes to the log
    // instead.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("Share: no window, so the text is not on the clipboard: " + text);
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Share: the clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace tamsolo
