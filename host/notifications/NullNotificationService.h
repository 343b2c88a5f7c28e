/*
 * Answers start-up, init and check alike by passing one shared name to notAvailable(), whatever
 * the arguments are.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/notifications/INotificationService.h"

namespace host {

class NullNotificationService : public INotificationService {
public:
    void startUp(const std::string&, const std::string&, double) override { notAvailable(WHAT); }
    void init(const std::string&, const std::string&, double) override { notAvailable(WHAT); }
    void check(bool) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "notifications";
};

}  // namespace host
