/*
 * Builds one advert from its XML element, loads its picture and answers taps. Adverts are made
 * through create(), because the tap listener needs a shared pointer that the constructor cannot
 * supply yet.
 */
#include "host/vtgamewrapper/adservices/Advert.h"

#include <cmath>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/IURLHandler.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"

namespace host {

std::shared_ptr<Advert> Advert::create(const pugi::xml_node& element,
                                       std::shared_ptr<IURLHandler> urlHandler,
                                       std::string gameId) {
    auto advert = std::make_shared<Advert>(element, std::move(urlHandler), std::move(gameId));
    // The advert holds this listener itself; a shared pointer in it would keep the advert alive
    // for good.
    std::weak_ptr<Advert> weak = advert;
    advert->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onTap();
    });
    advert->loadImage();
    return advert;
}

// pugixml reads a missing attribute as "", so an incomplete element still makes an advert.
Advert::Advert(const pugi::xml_node& element, std::shared_ptr<IURLHandler> urlHandler,
               std::string gameId)
    : id_(element.attribute("id").value()),
      imageUrl_(element.attribute("imageUrl").value()),
      link_(element.attribute("link").value()),
      gameId_(std::move(gameId)),
      urlHandler_(std::move(urlHandler)) {
    setButtonMode(true);
    setUseHandCursor(true);
}

void Advert::loadImage() {
    // A scale that is no usable number leaves the picture at its own size.
    double scale = ALSettings::getNumber(SettingKey::ADS);
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    VTGameWrapper::textDebug("loading ad");
    // A repeated call replaces the picture instead of stacking a second one on top.
    if (loader_) removeChild(loader_);
    loader_ = PictureLoader::create();
    loader_->setScaleX(scale);
    loader_->setScaleY(scale);
    // Attached before load() so that an early failure is caught too.
    loader_->addEventListener(rt::EventType::IO_ERROR, [](rt::Event& e) {
        rt::trace("host: banner advert picture: " + static_cast<rt::TextEvent&>(e).text);
    });
    addChild(loader_);
    loader_->load(imageUrl_);
}

void Advert::onTap() {
    // The follow is counted even when there is no handler to open the link.
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_ADVERT_FOLLOW, id_);
    if (urlHandler_) urlHandler_->handleURL(SimpleURL::parseString(link_));
}

}  // namespace host
