/*
 * Holds the pending notifications in a map keyed by name and mirrors the whole map as one XML text
 * in the plain store. The constructor loads that text and drops what is overdue; after that,
 * Schedule, Cancel and Tick change the map first and then call Store, which rewrites everything.
 * Tick takes the time and the background state from its caller.
 */
#include "platform/DesktopNotifications.h"

#include "engine/Log.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace {

// The whole text must be one number: "12x" stops at the x and is refused, as is the empty text of
// a missing attribute.
std::optional<int64_t> ParseTicks(const char* text) {
    int64_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

DesktopNotifications::DesktopNotifications(engine::PrefStore& plain, Shower show)
    : plain_(plain), show_(std::move(show)) {
    Load();
    // What fell due while the game was closed had nobody to show it to.
    const engine::DateTime now = engine::DateTime::UtcNow();
    size_t before = pending_.size();
    std::erase_if(pending_, [&](const auto& entry) { return entry.second.fireAt <= now; });
    if (pending_.size() != before) {
        engine::Log::Info("notifications: {} fell due while the game was closed", before - pending_.size());
        Store();
    }
}

void DesktopNotifications::Schedule(const LocalNotification& notification) {
    // Scheduling a name again replaces its earlier entry, so a name has one pending notification
    // at most.
    pending_[notification.name] = notification;
    engine::Log::Debug("notification '{}' scheduled for {} UTC", notification.name,
                       engine::FormatDateTime(notification.fireAt));
    Store();
}

void DesktopNotifications::Cancel(std::string_view name) {
    auto found = pending_.find(name);
    if (found == pending_.end()) return;
    pending_.erase(found);
    Store();
}

void DesktopNotifications::Tick(engine::DateTime nowUtc, bool inBackground) {
    bool changed = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry whose time equals nowUtc is already due.
        if (it->second.fireAt > nowUtc) {
            ++it;
            continue;
        }
        // The result of show_ is not looked at: the entry is erased below either way, so a failed
        // showing is not tried again.
        if (inBackground)
            show_(it->second);
        else
            engine::Log::Debug("notification '{}' came due while the game is in front; not shown", it->first);
        // erase returns the next entry, which is why the loop steps forward by itself only for
        // entries it keeps.
        it = pending_.erase(it);
        changed = true;
    }
    // Written once after the loop and only on a change, as this runs every frame.
    if (changed) Store();
}

void DesktopNotifications::Load() {
    const std::string text = plain_.GetString(kStoreKey);
    if (text.empty()) return;
    pugi::xml_document doc;
    // The unreadable text stays in the store until the next change to the schedule overwrites it.
    if (!doc.load_string(text.c_str())) {
        engine::Log::Error("notifications: the stored schedule cannot be read; it starts empty");
        return;
    }
    for (pugi::xml_node node : doc.child("notifications").children("notification")) {
        auto ticks = ParseTicks(node.attribute("time").value());
        auto time = ticks ? engine::DateTime::FromTicks(*ticks) : std::nullopt;
        const std::string name = node.attribute("name").value();
        if (name.empty() || !time) {
            engine::Log::Warning("notifications: a stored entry without a name or time is skipped");
            continue;
        }
        // When two stored entries share a name, the later one wins.
        pending_[name] = {name, node.attribute("title").value(), node.attribute("text").value(), *time};
    }
}

void DesktopNotifications::Store() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("notifications");
    for (const auto& [name, n] : pending_) {
        pugi::xml_node node = root.append_child("notification");
        node.append_attribute("name") = name.c_str();
        // Ticks are written as plain decimal, the one form ParseTicks reads back.
        node.append_attribute("time") = std::to_string(n.fireAt.Ticks()).c_str();
        node.append_attribute("title") = n.title.c_str();
        node.append_attribute("text") = n.text.c_str();
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    plain_.SetString(kStoreKey, out.str());
    plain_.Save();
}
