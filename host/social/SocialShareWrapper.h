#pragma once
#include <memory>
#include <optional>
#include <string>

#include "host/social/ISocialSdk.h"
#include "host/social/ISocialShare.h"

namespace host {

// Posting to the player's wall and inviting friends through the social
// SDK. A request while logged out waits as the pending action and runs at
// the next login; it is kept, so a later login runs it again.
class SocialShareWrapper : public ISocialShare {
public:
    static constexpr const char* INVITE_FRIEND = "inviteFriend";
    static constexpr const char* POST_ON_WALL = "postOnWall";
    static constexpr const char* INVITE_MESSAGE = "Try out this great game!";
    static constexpr const char* READ_PERMISSIONS = "user_likes";
    static constexpr const char* PUBLISH_PERMISSIONS = "publish_actions,publish_stream";

    // Settings and their defaults.
    static constexpr const char* FACEBOOK_APP_ID_KEY = "facebookAppId";
    static constexpr const char* FACEBOOK_APP_ID = "381902574610385";

    // The wrapper start-up made; none until then.
    static SocialShareWrapper* instance;

    explicit SocialShareWrapper(std::shared_ptr<ISocialSdk> sdk);
    ~SocialShareWrapper() override;

    // Start-up's making ("gov" "true").
    void create() override;
    void postOnWall() override;
    void inviteFriend() override;
    void login();

    bool ready() const { return ready_; }
    bool userLoggedIn() const { return userLoggedIn_; }
    const std::optional<std::string>& nextAction() const { return nextAction_; }
    // The fixed post from the settings.
    static ISocialSdk::Post post();

private:
    void onEvent(const std::string& type);
    void runPending();
    void request(const char* action, const char* debugLine);

    std::shared_ptr<ISocialSdk> sdk_;
    bool created_ = false;
    bool ready_ = false;
    bool userLoggedIn_ = false;
    std::optional<std::string> nextAction_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
