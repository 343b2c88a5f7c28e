#pragma once

namespace host {

struct HostServices;
struct HostPartners;

// The seams served by the partner bridges: at start-up install referrals,
// the Appebee extension's logging and the notification service; for the
// game the coins client, analytics and notifications.
class PartnerServices {
public:
    PartnerServices() = delete;

    static constexpr int NOTIFICATION_CHECK_DELAY_MS = 8 * 3600000;

    // Fills those seams of `services`; the others are left as they are.
    static void install(HostServices& services);
    // Fills the game's seams for the coins client, the analytics bridge and
    // the notification service.
    static void install(HostPartners& partners);
};

}  // namespace host
