#pragma once

#include "meta/CurrentUser.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// The stored form of the profile: one XML element under "currentUser" of the plain store.
class UserUtils {
public:
    static constexpr const char* userSaveKey = "currentUser";

    // The store profiles are read from and written to; none (nothing read, nothing written) until the
    // profile's behaviour binds the engine's plain store.
    static void BindStore(engine::PrefStore* plain) { store_ = plain; }
    static engine::PrefStore* Store() { return store_; }
    // The device id new profiles are stamped with.
    static inline std::string deviceID;

    // The stored profile, or a new one when none is stored. A stored text that cannot be read is kept
    // under another key ("currentUser.broken-<unix time>"), logged, and a new profile starts.
    static std::unique_ptr<CurrentUser> ReadProfileFromDevice();
    static void WriteProfileOnDevice(const CurrentUser& user);
    static void RemoveProfileFromDevice();

    // The XML text of a profile, and back; Parse throws std::runtime_error saying what is wrong.
    static std::string ToXml(const CurrentUser& user);
    static std::unique_ptr<CurrentUser> Parse(std::string_view xml);

private:
    static inline engine::PrefStore* store_ = nullptr;
};

} // namespace Quorvin
