/*
 * Asks one time server over UDP and waits for a reply that matches the request. Resolve turns the
 * host into an address, a connected socket sends a packet carrying a random nonce, and replies are
 * read until one is accepted, the time runs out or the caller cancels. Both waits are cut into
 * slices of kCancelSlice, so the cancel flag is noticed soon even when the network is silent.
 */
#include "engine/net/SntpClient.h"

#include "engine/net/SntpPacket.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// How often a wait looks at the cancel flag.
constexpr std::chrono::milliseconds kCancelSlice{50};

// Holds its own copy of an IPv4 or IPv6 address, so it outlives the lookup list it came from.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
};

struct AddrInfoDeleter {
    void operator()(addrinfo* info) const {
        if (info) freeaddrinfo(info);
    }
};
using AddrInfoPtr = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Uses just the first entry of the list; the others are not tried. The list must not be empty.
Address FirstAddress(const addrinfo& info) {
    Address a;
    std::memcpy(&a.storage, info.ai_addr, info.ai_addrlen);
    a.length = static_cast<socklen_t>(info.ai_addrlen);
    a.family = info.ai_family;
    return a;
}

addrinfo DatagramHints(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the lookup could list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    return hints;
}

// A lookup that may hang runs on a thread of its own that nobody waits for: the state it writes is
// shared, so giving up on it (time-out, cancel) leaves nothing dangling.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int code = 0;
    AddrInfoPtr result;
};

std::optional<Address> Resolve(const HostPort& server, Clock::time_point deadline,
                               const std::atomic<bool>& cancel, std::string& error) {
    const std::string port = std::to_string(server.port);
    // Addresses written as numbers need no lookup.
    addrinfo hints = DatagramHints(AI_NUMERICHOST | AI_NUMERICSERV);
    addrinfo* numeric = nullptr;
    if (getaddrinfo(server.host.c_str(), port.c_str(), &hints, &numeric) == 0) {
        AddrInfoPtr owned(numeric);
        return FirstAddress(*owned);
    }
    auto lookup = std::make_shared<Lookup>();
    // Host and port are captured by value and the state by shared_ptr, because this thread may
    // still run after Resolve has returned and the caller's strings are gone.
    std::thread([lookup, host = server.host, port] {
        addrinfo hints = DatagramHints(AI_NUMERICSERV);
        addrinfo* found = nullptr;
        const int code = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
        // Locked only after getaddrinfo has returned. Holding the mutex during the lookup would
        // block the waiting side, which needs it back after each slice to check for cancel and
        // time-out.
        std::lock_guard lock(lookup->mutex);
        lookup->code = code;
        lookup->result.reset(found);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // A finished lookup is looked at first, so a result that is already there wins over a cancel
    // or a passed deadline.
    while (!lookup->finished) {
        if (cancel.load()) {
            error = "cancelled";
            return std::nullopt;
        }
        if (Clock::now() >= deadline) {
            error = fmt::format("looking up {} took too long", server.host);
            return std::nullopt;
        }
        // Releases the mutex while waiting, so the lookup thread can store its result. An early
        // wake-up merely repeats the checks, and giving up comes at most about one slice late.
        lookup->done.wait_for(lock, kCancelSlice);
    }
    if (lookup->code != 0 || !lookup->result) {
        error = fmt::format("cannot resolve {}: {}", server.host, gai_strerror(lookup->code));
        return std::nullopt;
    }
    return FirstAddress(*lookup->result);
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

uint64_t RandomNonce() {
    std::random_device device;
    uint64_t nonce = 0;
    // Two 32-bit draws fill the 64 bits; a zero is drawn again, so the nonce is never 0.
    while (nonce == 0)
        nonce = uint64_t{device()} << 32 | device();
    return nonce;
}

} // namespace

// Lookup and reply each get the full timeout, so with 3000 ms a call can take about 6000 ms.
// Failures come back as text that starts with the server's name.
SntpResult QuerySntpServer(const HostPort& server, std::chrono::milliseconds timeout,
                           const std::atomic<bool>& cancel) {
    SntpResult result;
    auto fail = [&](std::string why) {
        result.error = fmt::format("{}: {}", server.ToString(), why);
        return result;
    };
    std::string error;
    auto address = Resolve(server, Clock::now() + timeout, cancel, error);
    if (!address) return fail(error);

    Socket socket(::socket(address->family, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (socket.fd() < 0) return fail(fmt::format("no socket: {}", std::strerror(errno)));
    // Connected: the kernel drops datagrams from any other address or port.
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address->storage), address->length) != 0)
        return fail(fmt::format("cannot connect: {}", std::strerror(errno)));
    const uint64_t nonce = RandomNonce();
    const SntpPacket request = MakeSntpRequest(nonce);
    if (::send(socket.fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
        return fail(fmt::format("cannot send: {}", std::strerror(errno)));

    const Clock::time_point deadline = Clock::now() + timeout;
    std::string refused;
    uint8_t buffer[512];
    while (!cancel.load()) {
        // Rounded down to whole milliseconds, so less than 1 ms left ends the wait. With 120 ms
        // left and no reply, the polls last about 50, 50 and 20 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd wait{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min(left, kCancelSlice).count()));
        if (ready < 0 && errno != EINTR) return fail(fmt::format("poll failed: {}", std::strerror(errno)));
        // Zero means the slice passed without data, and a negative value here is an interrupted
        // call; both go back to check cancel and deadline.
        if (ready <= 0) continue;
        // Poll can report data that the kernel then discards, and a blocking read would hang past
        // the deadline.
        const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        // Taken before the reply is parsed, so the stored moment stays close to the arrival.
        const Clock::time_point receivedAt = Clock::now();
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            // A refused port (ICMP unreachable) means nobody serves there: no use waiting.
            return fail(fmt::format("no answer: {}", std::strerror(errno)));
        }
        SntpReading reading =
            ReadSntpReply(std::span<const uint8_t>(buffer, static_cast<size_t>(got)), nonce);
        if (reading.time) {
            result.answer = SntpAnswer{*reading.time, receivedAt};
            return result;
        }
        // A rejected reply does not end the wait, since a valid one may still follow. The last
        // reason is kept for the time-out message.
        refused = ToString(reading.reject);
    }
    if (cancel.load()) return fail("cancelled");
    if (!refused.empty())
        return fail(fmt::format("no valid answer in {} ms (last reply: {})", timeout.count(), refused));
    return fail(fmt::format("no answer in {} ms", timeout.count()));
}

} // namespace engine
