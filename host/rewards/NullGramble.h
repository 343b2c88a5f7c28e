/*
 * Takes the overlay calls where Gramble is absent, discarding the arguments and passing one shared
 * name to notAvailable.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/IGramble.h"

namespace host {

class NullGramble : public IGramble {
public:
    void createOverlay(const rt::StagePtr&) override { notAvailable(WHAT); }
    void overlayShown(bool) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "Gramble overlay";
};

}  // namespace host
