#pragma once

#include <chrono>
#include <unistd.h>

namespace testing_support {

// Kills the test process (SIGALRM) if the test is still running after `limit`: a test of a named
// pipe in place of a file fails on its own instead of hanging when the code under test blocks.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit = std::chrono::seconds(30)) {
        ::alarm(static_cast<unsigned>(limit.count()));
    }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

} // namespace testing_support
