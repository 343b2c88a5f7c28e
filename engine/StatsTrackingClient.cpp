/*
 * Turns each kind of report into query pairs and passes them to one send function, which joins the
 * path to the configured address. view comes before customMetric, because it stores the game
 * number and id that every metric repeats. A failed report is logged and not sent again.
 */
#include "engine/StatsTrackingClient.h"

#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/net/Http.h"

namespace engine {

std::string StatsTrackingClient::configuredAddress() {
    // The paths begin with a slash, so trailing ones are cut here: "host//" becomes "host", and a
    // view goes to "host/view". An address made only of slashes ends up empty, which turns sending
    // off.
    std::string address = DataXML::getConfig(CONFIG_ELEMENT).attribute("address").value();
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

StatsTrackingClient::StatsTrackingClient(std::string address) : address_(std::move(address)) {}

void StatsTrackingClient::view(double gameNumber, const std::string& trackingId,
                               const std::string& apiKey, const std::string& loaderAddress) {
    // Until this is stored, metrics carry game 0 and an empty id.
    gameNumber_ = gameNumber;
    trackingId_ = trackingId;
    send(VIEW_PATH, {{"game", rt::numberToText(gameNumber)},
                     {"id", trackingId},
                     {"key", apiKey},
                     {"loader", loaderAddress}});
}

void StatsTrackingClient::customMetric(const std::string& name, const std::string& group) {
    send(METRIC_PATH, {{"game", rt::numberToText(gameNumber_)},
                       {"id", trackingId_},
                       {"name", name},
                       {"group", group}});
}

void StatsTrackingClient::webView(const std::string& id, const std::string& loaderAddress) {
    send(WEB_PATH, {{"id", id}, {"loader", loaderAddress}});
}

void StatsTrackingClient::send(const char* path, rt::QueryPairs pairs) {
    if (address_.empty()) {
        if (!noAddressLogged_) {
            noAddressLogged_ = true;
            rt::logWarn(
                "play tracking: no tracking server in the configuration; reports are not sent");
        }
        return;
    }
    rt::HttpRequest request;
    request.url = address_ + path;
    request.query = std::move(pairs);
    // Copied before the request is moved away, and without the query, so the key cannot reach the
    // failure log.
    const std::string where = request.url;
    rt::Http::send(std::move(request), [where](const rt::HttpResponse& r) {
        // Without a response the client's error text is logged; a response outside 200 to 299,
        // such as 404, is logged by its status.
        if (!r.ok || r.status < 200 || r.status > 299)
            rt::logWarn("play tracking: the report to " + where +
                        " failed: " + (r.ok ? "HTTP status " + std::to_string(r.status) : r.error));
    });
}

}  // namespace engine
