/*
 * Calls notAvailable at create only; posting and inviting are ignored without a word.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/social/ISocialShare.h"

namespace host {

class NullSocialShare : public ISocialShare {
public:
    void create() override { notAvailable("social sharing"); }
    void postOnWall() override {}
    void inviteFriend() override {}
};

}  // namespace host
