/*
 * Turns a player's profile into compact XML and back, and keeps that text under one key of a
 * preference store. ToXml and Parse mirror each other, so an element or attribute added to one
 * needs its match in the other; the three tasks write and read their own elements. Parse throws on
 * malformed data rather than return half a profile. ReadProfileFromDevice catches that, moves the
 * text to another key and hands out a new profile. Without a store, reading gives a new profile
 * and saving only logs a warning.
 */
#include "meta/UserUtils.h"

#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/prefs/PrefStore.h"
#include "meta/DailySpinTask.h"
#include "meta/LifeSystemTask.h"
#include "meta/RewardedSpinTask.h"
#include "meta/TickAttributes.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace Quorvin {
namespace {

void ReadInventory(const pugi::xml_node& inventory, CurrentUser& user) {
    // An entry without its id or count makes ReadInt32 throw, which fails the whole profile; only
    // a negative count is mended here.
    for (pugi::xml_node item : inventory.children("item")) {
        const auto id = static_cast<ItemID>(ReadInt32(item, "item"));
        int32_t count = ReadInt32(item, "count");
        if (count < 0) {
            engine::Log::Warning("profile: stored count {} of {} read as 0", count, ToString(id));
            count = 0;
        }
        // When an id is stored twice, the later entry wins.
        user.inventory[id] = count;
    }
}

void ReadSessions(const pugi::xml_node& sessions, CurrentUser& user) {
    // 64 bits wide, as the 32-bit totals of several levels can add up to more than 32 bits hold.
    int64_t total = 0;
    for (pugi::xml_node session : sessions.children("session")) {
        User::LevelStatistic s;
        const int32_t level = ReadInt32(session, "level");
        s.bestScore = ReadInt32(session, "score");
        s.totalCount = ReadInt32(session, "total");
        s.successedCount = ReadInt32(session, "successed");
        s.failedCount = ReadInt32(session, "failed");
        s.escapedCount = ReadInt32(session, "escaped");
        user.sessions[level] = s;
    }
    // Summed over the map rather than while reading, so a level stored twice counts once, with its
    // last total.
    for (const auto& [level, s] : user.sessions)
        total += s.totalCount;
    user.sessionCount = engine::ClampTo<int32_t>(std::max<int64_t>(total, 0));
}

void WriteTask(pugi::xml_node& root, const char* name, const ScheduledTask& task) {
    pugi::xml_node element = root.append_child(name);
    task.Serialize(element);
}

void Append(pugi::xml_node& node, const char* name, int32_t value) {
    node.append_attribute(name) = std::to_string(value).c_str();
}

// The seconds in the key keep texts set aside at different times apart.
std::string BrokenKey() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fmt::format("{}.broken-{}", UserUtils::userSaveKey,
                       std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

} // namespace

std::string UserUtils::ToXml(const CurrentUser& user) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("user");
    WriteTicks(root, "lastSave", user.lastSave);
    root.append_attribute("id") = user.userID.c_str();
    root.append_attribute("device") = user.hardwareID.c_str();
    root.append_attribute("name") = user.name.c_str();
    // The three tasks are dereferenced without a test, so the user must own all of them.
    WriteTask(root, "life", *user.lifeSystem);
    WriteTask(root, "dailyspin", *user.dailySpin);
    WriteTask(root, "rewardedspin", *user.rewardedSpin);
    pugi::xml_node inventory = root.append_child("inventory");
    for (const auto& [item, count] : user.inventory) {
        pugi::xml_node node = inventory.append_child("item");
        Append(node, "item", static_cast<int32_t>(item));
        Append(node, "count", count);
    }
    pugi::xml_node sessions = root.append_child("sessions");
    for (const auto& [level, s] : user.sessions) {
        pugi::xml_node node = sessions.append_child("session");
        Append(node, "level", level);
        Append(node, "score", s.bestScore);
        Append(node, "total", s.totalCount);
        Append(node, "successed", s.successedCount);
        Append(node, "failed", s.failedCount);
        Append(node, "escaped", s.escapedCount);
    }
    std::ostringstream out;
    // Raw output without a declaration has no indentation or line breaks, which keeps the stored
    // string short.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::unique_ptr<CurrentUser> UserUtils::Parse(std::string_view xml) {
    pugi::xml_document doc;
    // The size comes from the view, so the text need not end in a null character.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error(fmt::format("not XML: {} at byte {}", parsed.description(), parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "user")
        throw std::runtime_error(fmt::format("the root element is <{}>, not <user>", root.name()));
    // Starts from a new profile, so a missing name, id or device attribute leaves the value the
    // constructor gave.
    auto user = std::make_unique<CurrentUser>(deviceID);
    user->lastSave = ReadTicks(root, "lastSave");
    if (auto a = root.attribute("name")) user->name = a.value();
    if (auto a = root.attribute("id")) user->userID = a.value();
    if (auto a = root.attribute("device")) user->hardwareID = a.value();
    // A missing child comes back as an empty node with no children, so a profile without an
    // inventory or sessions element still loads.
    ReadInventory(root.child("inventory"), *user);
    ReadSessions(root.child("sessions"), *user);
    user->lifeSystem->Deserialize(root.child("life"));
    user->dailySpin->Deserialize(root.child("dailyspin"));
    user->rewardedSpin->Deserialize(root.child("rewardedspin"));
    return user;
}

std::unique_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
    if (!store_ || !store_->HasKey(userSaveKey)) return std::make_unique<CurrentUser>(deviceID);
    const std::string text = store_->GetString(userSaveKey);
    try {
        return Parse(text);
    } catch (const std::exception& e) {
        // Kept for a look later; the player goes on with a new profile rather than none.
        const std::string aside = BrokenKey();
        engine::Log::Error(
            "profile: the stored profile cannot be read ({}); kept as \"{}\", a new profile starts", e.what(),
            aside);
        // The copy is written before the original is deleted, and one Save covers both. The next
        // start then finds no profile key instead of failing on the same text again.
        store_->SetString(aside, text);
        store_->DeleteKey(userSaveKey);
        store_->Save();
        return std::make_unique<CurrentUser>(deviceID);
    }
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
    if (!store_) {
        engine::Log::Warning("profile: no store to save to");
        return;
    }
    // ToXml finishes before SetString is called, so an exception while building the text leaves
    // the stored profile as it was.
    store_->SetString(userSaveKey, ToXml(user));
    store_->Save();
}

void UserUtils::RemoveProfileFromDevice() {
    if (!store_) return;
    // Only the profile's own key goes; texts set aside under other keys stay.
    store_->DeleteKey(userSaveKey);
    store_->Save();
}

} // namespace Quorvin
