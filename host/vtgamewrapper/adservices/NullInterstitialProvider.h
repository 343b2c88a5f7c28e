/*
 * Holds the place of an interstitial provider: it keeps and returns the key it was given, and
 * showing one only calls notAvailable, ignoring the argument.
 */
#pragma once
#include <string>
#include <utility>

#include "host/NotAvailable.h"
#include "host/vtgamewrapper/adservices/IInterstitialProvider.h"

namespace host {

class NullInterstitialProvider : public IInterstitialProvider {
public:
    explicit NullInterstitialProvider(std::string key = "") : key_(std::move(key)) {}
    std::string key() const override { return key_; }
    void showInterstitial(const std::string&) override { notAvailable("interstitial provider"); }

private:
    std::string key_;
};

}  // namespace host
