#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <span>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

using Bytes = std::vector<uint8_t>;

// A UDP server of our own on 127.0.0.1 (a port the system picks) that answers each datagram with the
// datagrams its script returns, possibly none. It serves from a thread of its own and stops when
// destroyed.
class UdpResponder {
public:
    using Script = std::function<std::vector<Bytes>(std::span<const uint8_t> request)>;

    enum class ReplyFrom { SamePort, OtherPort };

    explicit UdpResponder(Script script, ReplyFrom from = ReplyFrom::SamePort) : script_(std::move(script)) {
        fd_ = OpenLoopback(port_);
        // Replies from another port of the same host, as a spoofer on the path would send them.
        uint16_t otherPort = 0;
        replyFd_ = from == ReplyFrom::OtherPort ? OpenLoopback(otherPort) : fd_;
        thread_ = std::thread([this] { Serve(); });
    }
    ~UdpResponder() {
        stop_ = true;
        thread_.join();
        if (replyFd_ != fd_) ::close(replyFd_);
        ::close(fd_);
    }
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    uint16_t port() const { return port_; }
    int requests() const { return requests_.load(); }

private:
    static int OpenLoopback(uint16_t& port) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot open a UDP port on 127.0.0.1");
        port = ntohs(address.sin_port);
        return fd;
    }

    void Serve() {
        uint8_t buffer[1024];
        while (!stop_) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0) continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0) continue;
            ++requests_;
            for (const Bytes& reply : script_(std::span<const uint8_t>(buffer, static_cast<size_t>(got))))
                ::sendto(replyFd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    Script script_;
    int fd_ = -1;
    int replyFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace testing_support
