#pragma once
#include <functional>
#include <string>

namespace host {

// The Giftiz SDK on the device: its button's state and its missions.
class IGiftizSdk {
public:
    virtual ~IGiftizSdk() = default;
    // The button's state ("ButtonInvisible", "ButtonNaked", ...). Without
    // Giftiz: answers "ButtonInvisible".
    virtual std::string buttonStatus() = 0;
    // Called at each change of the button's state. Without Giftiz: never.
    virtual void onButtonUpdate(std::function<void()> listener) = 0;
    // Each of these, without Giftiz: has no effect.
    virtual void resume() = 0;
    virtual void missionComplete() = 0;
    virtual void buttonClicked() = 0;
};

}  // namespace host
