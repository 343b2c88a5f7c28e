#pragma once

namespace host {

struct HostPartners;
struct HostServices;

// The partner families this build serves with code of its own: the
// adverts, the coins client, analytics, notifications, the install referral,
// the store extension's log, the reward programme and its overlay, the local
// reward and shop screens, the cross-promotion programme, and the Giftiz and
// Gramble buttons and social sharing over their SDK slots. The other slots
// are left as they are.
class PartnerServices {
public:
    PartnerServices() = delete;

    static void install(HostPartners& partners);
    // The partners, and the interstitial networks start-up can make: each
    // over its partner's SDK as the slot holds it when this runs.
    static void install(HostServices& services);
};

}  // namespace host
