#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/android_bridge.h"

namespace tamsolo {

/// The Android bridge on the desktop. It knows just enough of android.content.Intent to carry out a
/// plain-text send, offered directly or through a chooser: the text goes out as a mail link (subject and
/// body percent-encoded) through the link opener, and onto the clipboard. Anything else is logged as
/// unsupported and answered with an empty value.
class DesktopAndroidBridge final : public AndroidBridge {
public:
    /// Opens a link; true when it was handed on.
    using Opener = std::function<bool(const std::string& link)>;
    /// Puts text on the clipboard; true when it got there.
    using Clipboard = std::function<bool(const std::string& text)>;

    /// Defaults: Application::OpenURL and the window system's clipboard.
    DesktopAndroidBridge();
    DesktopAndroidBridge(Opener opener, Clipboard clipboard);

    JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) override;
    JavaValue GetStaticField(const std::string& className, const std::string& field) override;
    JavaValue CallMethod(const JavaObject& target, const std::string& method,
                         const std::vector<JavaValue>& args) override;
    JavaValue CallStaticMethod(const std::string& className, const std::string& method,
                               const std::vector<JavaValue>& args) override;
    JavaObject CurrentActivity() override;
    bool IsEditor() const override;

    /// Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (UTF-8 bytes one by one); line breaks become %0D%0A,
    /// as mail bodies want them.
    static std::string PercentEncode(std::string_view text);
    /// "mailto:?subject=<subject>&body=<text>", both percent-encoded.
    static std::string MailLink(std::string_view subject, std::string_view text);
    /// SDL's clipboard while a video subsystem is up; otherwise a log line, and false.
    static bool SystemClipboard(const std::string& text);

private:
    struct State;
    JavaObject Make(State state);
    bool StartActivity(const JavaObject& intent);

    Opener opener_;
    Clipboard clipboard_;
    JavaObject activity_;
};

}  // namespace tamsolo
