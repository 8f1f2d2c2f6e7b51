#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tamsolo {

/// The running application as the app code sees it: links, quitting, the package identifier,
/// internet reachability. Main thread only, except where a line says otherwise.
class Application {
public:
    /// Hands an http:, https:, market: or mailto: link to the opener (xdg-open by default), started
    /// directly with the link as its one argument, never through a shell; anything else is refused
    /// with a log line, and so is a link while 32 openers are still running. Does not wait for the
    /// opener; one thread reaps them all. Returns whether it was started.
    static bool OpenURL(const std::string& url);
    /// The links that could not be opened since the last call, oldest first: refused, no opener to start,
    /// or the opener ended in failure (no browser). Filled from the openers' reaper thread too.
    static std::vector<std::string> TakeFailedLinks();
    /// Whether OpenURL would hand this link on (scheme, shape and characters).
    static bool IsOpenableLink(std::string_view url);
    /// The program OpenURL starts, looked up on PATH; default "xdg-open".
    static void SetOpener(const std::string& program);
    /// The program OpenURL starts.
    static const std::string& Opener();

    /// Asks the frame loop to end after the current frame. Any thread.
    static void Quit();
    /// Whether Quit was called. Any thread.
    static bool IsQuitRequested();
    /// Clears a quit request (a new session in the same process, such as a test).
    static void ClearQuitRequest();

    /// Sets the app's package identifier; default "com.tamsolo.academy".
    static void SetIdentifier(const std::string& identifier);
    /// The app's package identifier.
    static const std::string& Identifier();

    /// Whether the app runs inside an editor: never, on this platform.
    static bool IsEditor() { return false; }

    /// True when a non-loopback interface is up, has an address and carries a default route
    /// (IPv4 or IPv6). Reads the system's tables on every call. Any thread.
    static bool IsInternetReachable();
    /// Interface names with an active default route in a /proc/net/route table (exposed for tests).
    static std::set<std::string> DefaultRouteInterfaces(std::string_view procNetRoute);
    /// The same for a /proc/net/ipv6_route table.
    static std::set<std::string> DefaultRouteInterfacesV6(std::string_view procNetIpv6Route);
};

}  // namespace tamsolo
