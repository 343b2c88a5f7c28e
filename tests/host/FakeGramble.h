/*
 * Writes overlay requests to the journal under "gramble": the shown flag is kept, as in
 * "gramble.overlayShown false", but the stage is not.
 */
#pragma once
#include "host/rewards/IGramble.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeGramble : public IGramble, public FakePartner {
public:
    explicit FakeGramble(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("gramble", std::move(journal)) {}

    void createOverlay(const rt::StagePtr&) override { note("createOverlay"); }
    void overlayShown(bool shown) override { note("overlayShown", {flag(shown)}); }
};

}  // namespace host::test
