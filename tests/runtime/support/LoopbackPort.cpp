/*
 * Holds a loopback port by keeping a bound socket open for the object's lifetime, listening on it
 * in Silent mode only.
 */
#include "tests/runtime/support/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace rt::test {

LoopbackPort::LoopbackPort(Mode mode) {
    // No SO_REUSEADDR: while this socket holds the port, nothing else binds it.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("loopback port: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Port 0 lets the system choose a free port, and getsockname() reads the choice back into
    // addr.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        (mode == Mode::Silent && ::listen(fd_, 16) != 0)) {
        ::close(fd_);
        // The socket is closed just before, because a throwing constructor gets no destructor
        // call.
        throw std::runtime_error("loopback port: cannot bind 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
}

LoopbackPort::~LoopbackPort() { ::close(fd_); }

std::string LoopbackPort::url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace rt::test
