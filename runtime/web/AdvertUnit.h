#pragma once
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/net/Http.h"

namespace rt {

// A web advert network's display unit, made safe: nothing downloaded is
// ever run and the unit is given no access to the program. At most one
// picture is fetched over HTTPS from the unit address and shown, fitted
// into the unit's box, when it decodes as a picture.
class AdvertUnit : public Sprite {
public:
    static constexpr const char* LOAD_FAILED = "Ad blocking software, OR url is incorrect: ";
    static constexpr const char* UNIT_ERROR = "CPMSTAR ERROR:";
    static constexpr const char* UNIT_LOADED = "CPMStar unit loaded";
    static constexpr double BOX_WIDTH = 300;
    static constexpr double BOX_HEIGHT = 250;

    static std::shared_ptr<AdvertUnit> create() { return std::make_shared<AdvertUnit>(); }
    ~AdvertUnit() override;

    // Asks the unit address for its picture; false (and a logged error)
    // when the address is not https, and then nothing is sent.
    bool load(HttpRequest request);
    // The request in flight is dropped and the picture taken away.
    void unload();
    // The answer to the unit request; public so tests can hand one in.
    void unitArrived(const HttpResponse& response);

private:
    HttpRequestId request_ = 0;
};

}  // namespace rt
