#pragma once

namespace host {

struct HostServices;

// The start-up seams served by the partner bridges: install referrals, the
// Appebee extension's logging and the notification service.
class PartnerServices {
public:
    PartnerServices() = delete;

    static constexpr int NOTIFICATION_CHECK_DELAY_MS = 8 * 3600000;

    // Fills those seams of `services`; the others are left as they are.
    static void install(HostServices& services);
};

}  // namespace host
