/*
 * Offers a title and a text to other Android apps through the system's chooser, one share at a
 * time. ShareText starts a coroutine that raises a busy flag, opens the chooser and holds the flag
 * until the application has focus; OnDisable also lowers it. Without a bridge, or in the editor,
 * no chooser opens but the flag and the wait still run.
 */
#include "sharing/native_android_share_to_particular_app.h"

#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/sdk/android_bridge.h"

namespace tamsolo {

namespace {
constexpr const char* kIntent = "android.content.Intent";
}  // namespace

void NativeAndroidShareToParticularApp::describe(Type<NativeAndroidShareToParticularApp>& t) {
    t.field("msgTitle", &NativeAndroidShareToParticularApp::msgTitle)
        .field("msgText", &NativeAndroidShareToParticularApp::msgText)
        .method<&NativeAndroidShareToParticularApp::ShareText>("ShareText");
}

void NativeAndroidShareToParticularApp::Awake() {
    // Takes the focus state as it is now, which the share routine later waits on; with no world
    // the field keeps its initial value.
    if (const World* world = World::CurrentOrNull()) isFocus = world->applicationFocused();
}

void NativeAndroidShareToParticularApp::ShareText() {
    // Counted on every press, also while a share is still open.
    ReportDesignEvent("Pressed_Share");
    if (!isProcessing) StartCoroutine(ShareTextInAnroid());
}

Routine NativeAndroidShareToParticularApp::ShareTextInAnroid() {
    const std::string title = msgTitle;
    const std::string text = msgText;
    // Raised before the bridge calls, so further presses start no second routine.
    isProcessing = true;

    auto bridge = AndroidBridge::Current();
    if (bridge && !bridge->IsEditor()) {
        // No package is set: every app that takes plain text is offered.
        JavaObject intent = bridge->NewObject(kIntent, {});
        bridge->CallMethod(intent, "setAction", {bridge->GetStaticField(kIntent, "ACTION_SEND")});
        bridge->CallMethod(intent, "setType", {std::string(MimeType)});
        // Apps with a subject line, such as mail, can use the title; the message itself travels in
        // the text extra.
        bridge->CallMethod(intent, "putExtra", {bridge->GetStaticField(kIntent, "EXTRA_SUBJECT"), title});
        bridge->CallMethod(intent, "putExtra", {bridge->GetStaticField(kIntent, "EXTRA_TEXT"), text});
        JavaObject activity = bridge->CurrentActivity();
        JavaValue chooser =
            bridge->CallStaticMethod(kIntent, "createChooser", {intent, std::string(ChooserTitle)});
        bridge->CallMethod(activity, "startActivity", {chooser});
    }

    // The condition reads a member through this, so the routine must not outlive the component.
    co_await WaitUntil{[this] { return isFocus; }};
    isProcessing = false;
}

void NativeAndroidShareToParticularApp::OnDisable() {
    // Hiding the button ends its routine; without this the button would stay busy for good.
    StopAllCoroutines();
    isProcessing = false;
}

void NativeAndroidShareToParticularApp::ReportDesignEvent(const std::string& event) {
    // Without a manager the event is dropped and the share goes on.
    if (GameManager* manager = Toolbox::GameManager()) manager->Analytics_Design(event);
}

}  // namespace tamsolo
