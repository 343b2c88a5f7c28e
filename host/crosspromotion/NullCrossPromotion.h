/*
 * Answers each cross-promotion request with a notAvailable() notice under one shared name, so
 * callers need no check for the programme.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/crosspromotion/ICrossPromotion.h"

namespace host {

class NullCrossPromotion : public ICrossPromotion {
public:
    void create() override { notAvailable(WHAT); }
    void show() override { notAvailable(WHAT); }
    void execute() override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "cross-promotion";
};

}  // namespace host
