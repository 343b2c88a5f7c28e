/*
 * Builds the install report for one destination, posts it as a form and records its acceptance in
 * the local store. run() first rules out destinations already served, then a wrong referral tag,
 * then an empty endpoint. The data comes from ReferralExtension, which also takes the progress
 * lines. Only the reply handler marks a destination as delivered, so a report that fails leaves it
 * open for another try.
 */
#include "host/extensions/ReferralTransmitter.h"

#include <utility>

#include "host/extensions/ReferralExtension.h"
#include "runtime/core/Log.h"
#include "runtime/net/Http.h"
#include "runtime/net/Url.h"
#include "runtime/store/LocalStore.h"

namespace host {

namespace {

constexpr const char* RUNNING = "Running transmitter for";
constexpr const char* ALREADY_DONE = "Already transmitted succesfully";
constexpr const char* TAG_MISMATCH = "Referral tag mismatch:";
constexpr const char* SUCCESS = "Succesful storage for";
constexpr const char* BAD_RETURN = "Bad return from server for";
constexpr const char* NULL_TAG = "null";
constexpr const char* RAW_REFERRER = "raw_referrer";
constexpr const char* REF_PREFIX = "ref_";

// Only a stored true counts; whatever else the store gives for this destination means it is still
// to be reported.
bool delivered(const std::string& destination) {
    return rt::LocalStore::open(ReferralTransmitter::STORE_NAME)->get(destination) ==
           rt::Value(true);
}

}  // namespace

ReferralTransmitter::ReferralTransmitter(std::string destination, std::string context,
                                         std::string endpoint, std::string expectedResponse,
                                         std::string tagFilter)
    : destination_(std::move(destination)),
      context_(std::move(context)),
      endpoint_(std::move(endpoint)),
      expectedResponse_(std::move(expectedResponse)),
      tagFilter_(std::move(tagFilter)) {}

void ReferralTransmitter::run() {
    ReferralExtension::log({RUNNING, destination_});
    if (delivered(destination_)) {
        ReferralExtension::log({ALREADY_DONE});
        return;
    }
    std::string deviceId = ReferralExtension::getDeviceID();
    std::string packageName = ReferralExtension::getPackageName();
    auto referral = ReferralExtension::getReferral().value_or(ReferralExtension::Referral{});
    std::string tag = ReferralExtension::getReferralTag();
    // The extension may give the word "null" as its tag; it is treated as no tag, so it neither
    // goes out as text nor matches a filter.
    if (tag == NULL_TAG) tag.clear();

    // An empty filter accepts any tag. With the filter "appebee", an empty tag or "unknown(2)"
    // from a failed call ends the run without marking the destination, so the check is made again
    // next time.
    if (!tagFilter_.empty() && tagFilter_ != tag) {
        ReferralExtension::log({TAG_MISMATCH, tag, "vs", tagFilter_, "for", destination_});
        return;
    }
    auto raw = referral.find(RAW_REFERRER);
    std::string referralData = raw == referral.end() ? "" : raw->second;

    if (endpoint_.empty()) {
        rt::trace("host: no address for the install report " + destination_);
        return;
    }

    // The receivers decode these five twice: they are encoded here and again by the form.
    rt::HttpRequest request;
    request.method = rt::HttpRequest::Method::Post;
    request.url = endpoint_;
    // A package name part such as "a/b" becomes "a%2Fb" here and "a%252Fb" once the form is
    // encoded.
    request.form = {{"package_name", rt::Url::encodeUriComponent(packageName)},
                    {"device_id", rt::Url::encodeUriComponent(deviceId)},
                    {"referral_tag", rt::Url::encodeUriComponent(tag)},
                    {"referral_data", rt::Url::encodeUriComponent(referralData)},
                    {"context", rt::Url::encodeUriComponent(context_)}};
    // These values get the form's encoding only. The whole map is sent, so raw_referrer goes out
    // again as ref_raw_referrer, and a failed referral call shows as ref_transmitted=false.
    for (const auto& [name, value] : referral) request.form.emplace_back(REF_PREFIX + name, value);

    // The handler needs its own copies: ReferralExtension::run() uses temporary transmitters,
    // which are gone when the reply arrives, so capturing `this` would dangle.
    std::string destination = destination_;
    std::string expected = expectedResponse_;
    std::string where = endpoint_;
    rt::Http::send(std::move(request), [destination, expected, where](const rt::HttpResponse& r) {
        // An error status is a failed request, whatever its body: it must not count as delivered.
        if (!r.ok || r.status < 200 || r.status > 299) {
            rt::logWarn("host: install report to " + where +
                        " failed: " + (r.ok ? "HTTP status " + std::to_string(r.status) : r.error));
            return;
        }
        // The body must match exactly: where "true" is expected, a 200 reply with "true" and a
        // line break is refused and the destination stays unmarked.
        if (!expected.empty() && r.body != expected) {
            ReferralExtension::log({BAD_RETURN, destination});
            return;
        }
        ReferralExtension::log({SUCCESS, destination});
        auto store = rt::LocalStore::open(ReferralTransmitter::STORE_NAME);
        store->set(destination, rt::Value(true));
        // Flushed at once so that the mark does not wait for a later write; losing it would send
        // the report again.
        store->flush();
    });
}

}  // namespace host
