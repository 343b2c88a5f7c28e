/*
 * Reports Kiip as unsupported and its creation as failed, so callers can branch on false; only the
 * support query skips notAvailable.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/IKiip.h"

namespace host {

class NullKiip : public IKiip {
public:
    bool supported() override { return false; }
    bool create(const std::string&, const std::optional<std::string>&) override {
        notAvailable("Kiip");
        return false;
    }
    void saveMoment(const std::string&) override { notAvailable("Kiip"); }
};

}  // namespace host
