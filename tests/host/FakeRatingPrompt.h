/*
 * Plays a rating prompt whose answers come from public fields; create() and countEvent() are
 * journalled, while the two questions are not.
 */
#pragma once
#include "host/ratingprompt/IRatingPrompt.h"
#include "tests/host/FakePartner.h"

namespace host::test {

// A prompt that becomes due with its first counted event.
class FakeRatingPrompt : public IRatingPrompt, public FakePartner {
public:
    explicit FakeRatingPrompt(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("ratingPrompt", std::move(journal)) {}

    bool deviceSupports = true;
    bool due = false;
    int counted = 0;
    rt::ValueList createdWith;

    bool create(const rt::ValueList& args) override {
        note("create");
        // The arguments are kept whole here because the journal line leaves them out.
        createdWith = args;
        return deviceSupports;
    }
    bool conditionsMet() override { return due; }
    bool supported() override { return deviceSupports; }
    void countEvent() override {
        note("countEvent");
        ++counted;
        // Stays true until the test clears it; nothing here resets it.
        due = true;
    }
};

}  // namespace host::test
