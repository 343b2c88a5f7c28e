#pragma once
#include <memory>

#include "host/vtgamewrapper/IURLHandler.h"
#include "runtime/ext/ExtensionContext.h"

namespace host {

// Nook store links ("nookdetails") go to the Nook store's details page.
class NookURLHandler : public IURLHandler {
public:
    static constexpr const char* NOOK_SCHEME = "nookdetails";
    void handleURL(const SimpleURL& url) override;

private:
    void showDetails(const std::string& productId);
    std::shared_ptr<rt::ExtensionContext> store_;
    bool storeMade_ = false;
};

}  // namespace host
