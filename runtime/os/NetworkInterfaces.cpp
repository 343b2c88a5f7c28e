/*
 * Builds one record per interface name from the flat list that getifaddrs returns, where a name
 * comes back once for each of its addresses. list() walks that list and entry() finds or adds the
 * record, so flags, hardware address and IP addresses gather in one place. A source set for tests
 * replaces the whole walk.
 */
#include "runtime/os/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

#include <cstdio>

#include "runtime/core/Log.h"

namespace rt {
namespace {

std::function<std::vector<NetworkInterfaceInfo>()>& source() {
    static std::function<std::vector<NetworkInterfaceInfo>()> s;
    return s;
}

// Records keep the order in which names first appear. A name with a colon also gets a parent:
// "eth0:1" gives "eth0". The returned reference holds only until the next call, since push_back
// may move the records.
NetworkInterfaceInfo& entry(std::vector<NetworkInterfaceInfo>& all, const std::string& name) {
    for (auto& i : all)
        if (i.name == name) return i;
    all.push_back({});
    all.back().name = name;
    auto colon = name.find(':');
    if (colon != std::string::npos) all.back().parent = name.substr(0, colon);
    return all.back();
}

}  // namespace

void NetworkInterfaces::setSourceForTesting(std::function<std::vector<NetworkInterfaceInfo>()> s) {
    source() = std::move(s);
}

std::vector<NetworkInterfaceInfo> NetworkInterfaces::list() {
    if (source()) return source()();
    std::vector<NetworkInterfaceInfo> all;
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) {
        logWarn("network interfaces cannot be listed");
        return all;
    }
    for (ifaddrs* a = head; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto& info = entry(all, a->ifa_name);
        info.active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        info.loopback = a->ifa_flags & IFF_LOOPBACK;
        // An interface without an address is still listed, because its record and flags are
        // already in place.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            std::string hw;
            // sll_addr has room for 8 bytes, which bounds the loop; each part is at most ":1A"
            // plus the terminator, the 4 chars of the buffer.
            for (int i = 0; i < ll->sll_halen && i < 8; ++i) {
                char part[4];
                std::snprintf(part, sizeof part, i ? ":%02X" : "%02X", ll->sll_addr[i]);
                hw += part;
            }
            info.hardwareAddress = hw;
        } else if (family == AF_INET || family == AF_INET6) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* where =
                family == AF_INET
                    ? static_cast<const void*>(
                          &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr)
                    : static_cast<const void*>(
                          &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr);
            if (inet_ntop(family, where, text, sizeof text)) info.addresses.push_back(text);
        }
    }
    freeifaddrs(head);
    return all;
}

}  // namespace rt
