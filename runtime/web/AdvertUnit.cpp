/*
 * Fetches one picture over HTTPS and shows it as the sprite's child. load replaces any earlier
 * request and picture, and the answer reaches unitArrived, which traces the outcome and adds the
 * bitmap only after the transport, status and decoding checks pass.
 */
#include "runtime/web/AdvertUnit.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/net/Url.h"

namespace rt {

AdvertUnit::~AdvertUnit() {
    if (request_) Http::cancel(request_);
}

bool AdvertUnit::load(HttpRequest request) {
    // The check comes before unload, so a refused address leaves the present picture and request
    // untouched.
    if (Url::scheme(request.url) != "https") {
        logError("advert unit: refused '" + request.url + "': only https addresses are used");
        return false;
    }
    unload();
    // The callback holds no strong reference, so a pending request does not keep the unit alive.
    std::weak_ptr<AdvertUnit> weak = std::static_pointer_cast<AdvertUnit>(shared_from_this());
    request_ = Http::send(std::move(request), [weak](const HttpResponse& response) {
        if (auto self = weak.lock()) {
            self->request_ = 0;
            self->unitArrived(response);
        }
    });
    return true;
}

void AdvertUnit::unload() {
    if (request_) Http::cancel(request_);
    request_ = 0;
    removeChildren();
}

void AdvertUnit::unitArrived(const HttpResponse& response) {
    if (!response.ok) {
        trace(std::string(LOAD_FAILED) + response.error);
        return;
    }
    if (response.status != 200) {
        trace(std::string(UNIT_ERROR) + "HTTP status " + std::to_string(response.status));
        return;
    }
    // Only a picture is accepted; anything else is dropped unread.
    auto picture = BitmapData::decode(response.body.data(), response.body.size(), "advert unit");
    if (!picture) {
        trace(std::string(UNIT_ERROR) + "the unit is not a picture");
        return;
    }
    auto bitmap = Bitmap::create(picture, true);
    // Large pictures shrink in proportion and small ones keep their size: 600 by 400 gives min(1,
    // 0.5, 0.625) = 0.5, shown as 300 by 200.
    const double scale =
        std::min({1.0, BOX_WIDTH / picture->width(), BOX_HEIGHT / picture->height()});
    bitmap->setScaleX(scale);
    bitmap->setScaleY(scale);
    removeChildren();
    addChild(bitmap);
    trace(UNIT_LOADED);
}

}  // namespace rt
