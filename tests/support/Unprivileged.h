#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

inline constexpr uid_t kNobodyId = 65534;

// Gives a folder tree to the user the tests run unprivileged as (see Unprivileged); does nothing
// for an ordinary user, who owns it already.
inline void GiveToTestUser(const std::filesystem::path& root) {
    if (::geteuid() != 0) return;
    if (::chown(root.c_str(), kNobodyId, kNobodyId) != 0) throw std::runtime_error("chown failed");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (::lchown(entry.path().c_str(), kNobodyId, kNobodyId) != 0)
            throw std::runtime_error("chown failed");
}

// While it lives, the process acts as "nobody" when the tests run as root, so that file modes
// (a read-only folder) bind it as they bind a player; it gets root back on destruction. Does
// nothing for an ordinary user.
class Unprivileged {
public:
    Unprivileged() : active_(::geteuid() == 0) {
        if (active_ && (::setegid(kNobodyId) != 0 || ::seteuid(kNobodyId) != 0))
            throw std::runtime_error("cannot act as nobody");
    }
    ~Unprivileged() {
        if (active_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool active_;
};

} // namespace testing_support
