/*
 * Acts as a rating prompt that is never made, supported or due; only the attempt to create it
 * reaches notAvailable().
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/ratingprompt/IRatingPrompt.h"

namespace host {

class NullRatingPrompt : public IRatingPrompt {
public:
    bool create(const rt::ValueList&) override {
        notAvailable("rating prompt");
        return false;
    }
    bool conditionsMet() override { return false; }
    bool supported() override { return false; }
    void countEvent() override {}
};

}  // namespace host
