/*
 * Journals creation and moments under "kiip", with deviceSupports deciding both supported() and
 * the result of create().
 */
#pragma once
#include "host/rewards/IKiip.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeKiip : public IKiip, public FakePartner {
public:
    explicit FakeKiip(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("kiip", std::move(journal)) {}

    bool deviceSupports = true;

    bool supported() override { return deviceSupports; }
    bool create(const std::string& key, const std::optional<std::string>& secret) override {
        // Noted even when creation is refused; a missing secret reads "null", as in "kiip.create
        // k,null".
        note("create", {key, secret.value_or("null")});
        return deviceSupports;
    }
    void saveMoment(const std::string& moment) override { note("saveMoment", {moment}); }
};

}  // namespace host::test
