#pragma once

namespace host {

// Posting to the player's wall and inviting friends.
class ISocialShare {
public:
    virtual ~ISocialShare() = default;
    // Each of these, without social sharing: has no effect.
    virtual void create() = 0;
    virtual void postOnWall() = 0;
    virtual void inviteFriend() = 0;
};

}  // namespace host
