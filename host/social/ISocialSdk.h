#pragma once
#include <functional>
#include <string>

namespace host {

// The social-sharing SDK with its Facebook login and dialogs.
class ISocialSdk {
public:
    // The SDK's Facebook events, by type.
    static constexpr const char* DIALOG_CANCELLED = "dialogCancelled";
    static constexpr const char* DIALOG_FAILED = "dialogFailed";
    static constexpr const char* DIALOG_FINISHED = "dialogFinished";
    static constexpr const char* LOGGED_IN = "loggedIn";
    static constexpr const char* LOGGED_OUT = "loggedOut";
    static constexpr const char* LOGIN_CANCELLED = "loginCancelled";
    static constexpr const char* LOGIN_FAILED = "loginFailed";
    static constexpr const char* REQUEST_FAILED = "requestFailed";
    static constexpr const char* REQUEST_RESPONSE = "requestResponse";

    struct Post {
        std::string longTitle, caption, shortTitle, description, link, picture;
    };

    virtual ~ISocialSdk() = default;
    // Without the SDK: answers false.
    virtual bool supported() = 0;
    // Sets up its Facebook part; events arrive later through `onEvent`.
    // Without the SDK: has no effect and no event comes.
    virtual void init(const std::string& facebookAppId, const std::string& second,
                      std::function<void(const std::string& type)> onEvent) = 0;
    // Without the SDK: answers false.
    virtual bool authenticated() = 0;
    // Each of these, without the SDK: has no effect.
    virtual void authenticate(const std::string& readPermissions,
                              const std::string& publishPermissions) = 0;
    virtual void requestDialog(const std::string& message, const std::string& title) = 0;
    virtual void feedDialog(const Post& post) = 0;
};

}  // namespace host
