/*
 * Answers for an absent social SDK: never supported, never authenticated, and these two queries do
 * not call notAvailable. The callback given to init is dropped, so a caller must not wait for a
 * login event.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/social/ISocialSdk.h"

namespace host {

class NullSocialSdk : public ISocialSdk {
public:
    bool supported() override { return false; }
    void init(const std::string&, const std::string&,
              std::function<void(const std::string&)>) override {
        notAvailable(WHAT);
    }
    bool authenticated() override { return false; }
    void authenticate(const std::string&, const std::string&) override { notAvailable(WHAT); }
    void requestDialog(const std::string&, const std::string&) override { notAvailable(WHAT); }
    void feedDialog(const Post&) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "social-sharing SDK";
};

}  // namespace host
