/*
 * Reads the install referral, device id and package name through the partner's bridge, and starts
 * the reports that carry them. Missing extensions and failed calls are turned into fixed texts, so
 * the text getters return a string in either case. run() creates one ReferralTransmitter per
 * destination, and each of these calls back into this class for its data and its log lines.
 */
#include "host/extensions/ReferralExtension.h"

#include "host/apis/VTGameDataAPI.h"
#include "host/extensions/ExtensionLog.h"
#include "host/extensions/ReferralTransmitter.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

constexpr const char* TRANSMITTED = "transmitted";

struct State {
    rt::ExtensionBridge bridge{ReferralExtension::EXTENSION_ID, ReferralExtension::CONTEXT_TYPE};
    ExtensionLog log;
    // Handed to ServerAddress::get() with the notice about the unset address; kept in the state so
    // that reset() clears it too.
    bool noAppebeeLogged = false;
};

State& state() {
    static State s;
    return s;
}

// The answer of a text call: `none` without the extension, `failed` when the call raised.
std::string textCall(const char* name, const std::string& none, const std::string& failed) {
    State& s = state();
    // The context is checked first because an empty answer from call() alone would not tell a
    // missing extension from a failed call.
    if (!s.bridge.context()) return none;
    auto answer = s.bridge.call(name);
    if (!answer) return failed;
    return answer->isNone() ? "" : answer->toText();
}

}  // namespace

bool ReferralExtension::available() { return state().bridge.context() != nullptr; }

std::string ReferralExtension::getReferralTag() {
    return textCall("getReferralTag", "", CALL_FAILED);
}

std::optional<ReferralExtension::Referral> ReferralExtension::getReferral() {
    State& s = state();
    if (!s.bridge.context()) return std::nullopt;
    auto answer = s.bridge.call("getReferral");
    if (!answer) return Referral{{TRANSMITTED, "false"}};
    Referral referral;
    if (answer->isList()) {
        const auto& flat = answer->list();
        // The list alternates keys and values: [a, 1, b, 2] gives a=1 and b=2. A last key without
        // a value is skipped, and a repeated key keeps its later value.
        for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
            referral[flat[i].toText()] = flat[i + 1].isNone() ? "" : flat[i + 1].toText();
        }
    }
    return referral;
}

std::string ReferralExtension::getDeviceID() {
    return textCall("getDeviceID", DEVICE_ID_NONE, DEVICE_ID_FAILED);
}

std::string ReferralExtension::getPackageName() {
    return textCall("getPackageName", PACKAGE_NONE, CALL_FAILED);
}

void ReferralExtension::setLoggingEnabled(bool enabled) {
    State& s = state();
    s.log.setEnabled(enabled);
    s.bridge.call("setLogging", {rt::Value(enabled)});
}

std::optional<std::string> ReferralExtension::appebeeAddress() {
    return ServerAddress::get(SettingKey::APPEBEE_NOTIFICATION_SERVER,
                              "host: no Appebee notification server set; its reports are not sent",
                              state().noAppebeeLogged);
}

void ReferralExtension::run(const std::string& context) {
    if (!available()) return;
    auto kpl = VTGameDataAPI::serverAddress();
    // A missing server address becomes an empty endpoint, with no path added, because the
    // transmitter takes only an empty endpoint as "nowhere to send".
    ReferralTransmitter(DESTINATION_KPL, context, kpl ? *kpl + KPL_PATH : "", KPL_EXPECTED).run();
    auto appebee = appebeeAddress();
    // No reply text is expected here, so any successful status counts as accepted; the tag limits
    // this report to installs whose referral tag is "appebee".
    ReferralTransmitter(DESTINATION_APPEBEE, context, appebee ? *appebee + APPEBEE_PATH : "", "",
                        APPEBEE_TAG)
        .run();
}

void ReferralExtension::log(std::initializer_list<std::string> parts) { state().log.log(parts); }

std::string ReferralExtension::getLog(int max) { return state().log.getLog(max); }

void ReferralExtension::reset() { state() = State{}; }

}  // namespace host
