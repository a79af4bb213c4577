/*
 * Checks addresses, passes them to a replaceable opener and builds mail links. The check sits in
 * open, ahead of whichever opener is installed; the openers do not repeat it.
 */
#include "platform/Links.h"

#include "engine/Log.h"
#include "engine/sdl/SystemUrl.h"

#include <cctype>

namespace {

// A local static is built on first use, so the opener exists however early it is asked for.
Links::Opener& Installed() {
    static Links::Opener opener = Links::systemOpener;
    return opener;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool Links::systemOpener(const std::string& url) {
    std::string error;
    if (engine::OpenUrlInSystem(url, error)) return true;
    engine::Log::Warning("links: the system could not open {} ({})", url, error);
    return false;
}

bool Links::logOpener(const std::string& url) {
    engine::Log::Info("links: would open {}", url);
    return true;
}

void Links::install(Opener opener) {
    // An empty function is swapped for the system opener, since calling an empty std::function
    // throws.
    Installed() = opener ? std::move(opener) : Opener(systemOpener);
}

bool Links::isAllowed(std::string_view url) {
    // Bytes from 0x80 up pass, so UTF-8 text is not refused here.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:");
}

bool Links::open(const std::string& url) {
    if (!isAllowed(url)) {
        engine::Log::Warning("links: {} is not a web or mail address; not opened", url);
        return false;
    }
    return Installed()(url);
}

// Works byte by byte: "a&b" becomes "a%26b", and a two-byte UTF-8 letter becomes two escapes.
std::string Links::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Links::mailLink(std::string_view address, std::string_view subject) {
    return "mailto:" + std::string(address) + "?subject=" + escape(subject);
}
