/*
 * Notes create, wall post and invitation under "socialShare"; none depends on another, so posting
 * before create() is recorded just the same.
 */
#pragma once
#include "host/social/ISocialShare.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeSocialShare : public ISocialShare, public FakePartner {
public:
    explicit FakeSocialShare(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("socialShare", std::move(journal)) {}

    void create() override { note("create"); }
    void postOnWall() override { note("postOnWall"); }
    void inviteFriend() override { note("inviteFriend"); }
};

}  // namespace host::test
