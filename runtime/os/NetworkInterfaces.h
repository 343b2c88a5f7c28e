#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rt {

struct NetworkInterfaceInfo {
    std::string name;
    bool active = false;  // up and running
    bool loopback = false;
    std::string parent;           // the interface an alias ("eth0:1") belongs to; "" for none
    std::string hardwareAddress;  // "00:1A:2B:3C:4D:5E"; "" when it has none
    std::vector<std::string> addresses;
};

// The machine's network interfaces in the system's order (getifaddrs).
class NetworkInterfaces {
public:
    static std::vector<NetworkInterfaceInfo> list();
    // Tests give their own list; null restores the system's.
    static void setSourceForTesting(std::function<std::vector<NetworkInterfaceInfo>()> source);
};

}  // namespace rt
