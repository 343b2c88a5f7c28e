#pragma once
#include <string>

namespace host {

// One report of the install referral to one destination. A destination
// that has accepted a report is remembered in the store ".kpltrans" and
// never reported again; any other is tried again at the next start.
class ReferralTransmitter {
public:
    static constexpr const char* STORE_NAME = ".kpltrans";

    ReferralTransmitter(std::string destination, std::string context, std::string endpoint,
                        std::string expectedResponse = "", std::string tagFilter = "");

    // Sends the report once; the reply is handled on a later turn.
    void run();

    const std::string& destination() const { return destination_; }
    const std::string& endpoint() const { return endpoint_; }

private:
    std::string destination_;
    std::string context_;
    std::string endpoint_;
    std::string expectedResponse_;
    std::string tagFilter_;
};

}  // namespace host
