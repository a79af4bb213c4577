#pragma once

#include <functional>
#include <string>
#include <string_view>

// Web and mail addresses opened by the system's own handler (the browser, the mail program).
// Only http, https and mailto addresses go out, and never through a shell: the default opener is
// SDL's, which starts the desktop's handler with the address as one argument. A headless run or a
// test installs its own opener.
class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // The desktop's own handler, through the engine's SDL back end.
    static bool systemOpener(const std::string& url);
    // Logs the address instead of opening it (a run with nobody at the screen).
    static bool logOpener(const std::string& url);
    // The opener used from now on; none is the system's.
    static void install(Opener opener);

    // Opens the address; false (logged) for an address of another kind or one with control
    // characters or spaces, which never leaves the game.
    static bool open(const std::string& url);
    static bool isAllowed(std::string_view url);

    // "mailto:<address>?subject=<subject escaped>", the subject percent-escaped so that nothing in
    // it can add headers or recipients (spaces as %20).
    static std::string mailLink(std::string_view address, std::string_view subject);
    static std::string escape(std::string_view text);
};
