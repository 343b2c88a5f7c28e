#pragma once

namespace host {

struct HostPartners;

// The partner families this build serves with bridges of its own: the
// coins client, analytics, notifications, the install referral and the
// store extension's log. The other slots are left as they are.
class PartnerServices {
public:
    PartnerServices() = delete;

    static void install(HostPartners& partners);
};

}  // namespace host
