#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace tamsolo {

/// The share button's component: it hands a fixed subject and message, ending with the app's store link,
/// to the system share sheet, and takes no further share until the app has focus again.
class NativeAndroidShareToParticularApp : public Component {
public:
    static constexpr const char* ChooserTitle = "Share your high score";
    static constexpr const char* MimeType = "text/plain";
    /// The app's store page, the end of the default message.
    static constexpr const char* StoreLink = "https://tamsolo.example/store/academy";

    bool isFocus = false;
    bool isProcessing = false;
    std::string msgTitle = "Tamsolo Academy - Kids Early Learning";
    std::string msgText =
        std::string(
            "Hey! Checkout this amazing Kids Early Learning App. Get it from the link below. "
            "\nCheers\n\n") +
        StoreLink;

    static void describe(Type<NativeAndroidShareToParticularApp>& t);

    void ShareText();
    Routine ShareTextInAnroid();

    /// A button made while the app already has focus would otherwise wait for a change that never comes.
    void Awake() override;
    void OnApplicationFocus(bool focus) override { isFocus = focus; }
    void OnDisable() override;

private:
    /// Counts the press through the app's GameManager, when there is one.
    static void ReportDesignEvent(const std::string& event);
};

}  // namespace tamsolo
