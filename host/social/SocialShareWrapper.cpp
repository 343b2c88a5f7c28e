/*
 * Carries wall posts and invitations to the social SDK, logging the player in first when needed.
 * create must run before anything else, as requests are dropped until it has. Both actions go
 * through request, which opens a dialog or, when logged out, stores the action and calls login;
 * runPending replays it once the login is known.
 */
#include "host/social/SocialShareWrapper.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

// The post's texts: settings, with this game's own words by default.
std::string setting(const char* key, const std::string& fallback) {
    // The fallback serves only when getSetting holds no value; a setting that is present but empty
    // stays empty.
    return ALSettings::getSetting(key).value_or(fallback);
}

constexpr const char* SHORT_TITLE = "Wispmeadow";

}  // namespace

SocialShareWrapper* SocialShareWrapper::instance = nullptr;

SocialShareWrapper::SocialShareWrapper(std::shared_ptr<ISocialSdk> sdk) : sdk_(std::move(sdk)) {}

SocialShareWrapper::~SocialShareWrapper() {
    *alive_ = false;
    // A later wrapper's create may have taken the pointer over, so it is cleared only when it is
    // still this one.
    if (instance == this) instance = nullptr;
}

ISocialSdk::Post SocialShareWrapper::post() {
    // The default link needs both host and id; if either is empty the link is empty too, not half
    // built. An id of "a.b" gives the host followed by "/store/apps/details?id=a.b".
    const std::string store = ServerAddress::trimmed(SettingKey::GOOGLE_PLAY_HOST);
    const std::string id = ALSettings::applicationId();
    // Filled by position, so the order must match the fields of Post.
    return {setting("socialLongTitle", "Wispmeadow: a hidden-object journey"),
            setting("socialCaption", "Find what the meadow hides"),
            setting("socialShortTitle", SHORT_TITLE),
            setting("socialDescription",
                    "Search enchanted scenes for hidden treasures before the wisps fade."),
            setting("socialLink",
                    store.empty() || id.empty() ? "" : store + "/store/apps/details?id=" + id),
            setting("socialPicture", "")};
}

void SocialShareWrapper::create() {
    if (created_) return;
    created_ = true;
    // Set even when the SDK turns out unsupported; ready_ then stays false and requests end after
    // their debug line.
    instance = this;
    if (!sdk_->supported()) {
        debug("Social sharing is not supported on this device");
        return;
    }
    // The SDK may hold the callback longer than this wrapper lives; the flag is tested before
    // `this` is used.
    std::weak_ptr<bool> alive = alive_;
    sdk_->init(setting(FACEBOOK_APP_ID_KEY, FACEBOOK_APP_ID), "",
               [this, alive](const std::string& type) {
                   if (auto a = alive.lock(); a && *a) onEvent(type);
               });
    ready_ = true;
}

void SocialShareWrapper::login() {
    if (!ready_) {
        debug("Social sharing is not ready; no login");
        return;
    }
    if (!sdk_->authenticated()) {
        debug("Not authenticated, calling authenticate.!");
        sdk_->authenticate(READ_PERMISSIONS, PUBLISH_PERMISSIONS);
        return;
    }
    debug("Already Authenticated!");
    userLoggedIn_ = true;
    runPending();
}

void SocialShareWrapper::runPending() {
    // Compares contents, and an empty optional matches neither action, so a login with nothing
    // pending opens no dialog.
    if (nextAction_ == INVITE_FRIEND) {
        inviteFriend();
    } else if (nextAction_ == POST_ON_WALL) {
        postOnWall();
    }
}

void SocialShareWrapper::request(const char* action, const char* debugLine) {
    if (!created_) return;  // start-up made no wrapper
    debug(debugLine);
    if (!ready_) return;
    if (!userLoggedIn_) {
        // Stored before login, because an already authenticated SDK makes login call runPending at
        // once, which comes back here with userLoggedIn_ set.
        nextAction_ = action;
        login();
        return;
    }
    if (action == std::string(INVITE_FRIEND)) {
        sdk_->requestDialog(INVITE_MESSAGE, setting("socialShortTitle", SHORT_TITLE));
    } else {
        sdk_->feedDialog(post());
    }
}

void SocialShareWrapper::inviteFriend() { request(INVITE_FRIEND, "Invite friend called"); }

void SocialShareWrapper::postOnWall() { request(POST_ON_WALL, "Post on wall called"); }

void SocialShareWrapper::onEvent(const std::string& type) {
    debug("Facebook event:" + type);
    if (type == ISocialSdk::LOGGED_IN) {
        // A repeated login event must not replay the pending action and open its dialog again.
        if (userLoggedIn_) return;
        userLoggedIn_ = true;
        runPending();
    } else if (type == ISocialSdk::LOGGED_OUT) {
        userLoggedIn_ = false;
    }
}

}  // namespace host
