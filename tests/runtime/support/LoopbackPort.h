#pragma once
#include <string>

namespace rt::test {

// A port on 127.0.0.1 held until the object goes, so that no test running
// in parallel can take it and no request ever leaves the machine.
// Refusing: bound and never listening; every connection is refused.
// Silent: listening and never accepting; a connection opens and then hears
// nothing, so a request to it stays outstanding until it is cancelled.
class LoopbackPort {
public:
    enum class Mode { Refusing, Silent };

    explicit LoopbackPort(Mode mode);
    ~LoopbackPort();
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    int port() const { return port_; }
    // "<scheme>://127.0.0.1:<port><path>"
    std::string url(const std::string& scheme, const std::string& path = "") const;

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace rt::test
