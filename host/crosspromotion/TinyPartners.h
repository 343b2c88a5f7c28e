#pragma once
#include <memory>
#include <string>

#include "host/crosspromotion/ICrossPromotion.h"
#include "host/crosspromotion/TinyPartnersOffer.h"

namespace host {

// The host's side of the cross-promotion programme: records the offers the
// game shows and opens the one it takes, or the partner game's fixed store
// page when the programme has none.
class TinyPartners : public ICrossPromotion {
public:
    static constexpr const char* DEFAULT_PAGE = "/store/apps/details?id=com.tinyco.village";

    // Start-up's making: the extension is started now.
    void create() override;
    void show() override { showOffer(); }
    void execute() override { executeOffer(); }

    void showOffer();
    void executeOffer();

    const std::shared_ptr<TinyPartnersOffer>& offer() const { return offer_; }

private:
    std::shared_ptr<TinyPartnersOffer> offer_;
};

}  // namespace host
