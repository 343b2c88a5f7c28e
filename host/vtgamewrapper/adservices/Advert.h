#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "host/vtgamewrapper/adservices/PictureLoader.h"
#include "runtime/display/Sprite.h"

namespace host {

class IURLHandler;

// One advert of a banner list: its picture, scaled by the setting "ads";
// a tap counts the follow and opens the link the store's way.
class Advert : public rt::Sprite {
public:
    static std::shared_ptr<Advert> create(const pugi::xml_node& element,
                                          std::shared_ptr<IURLHandler> urlHandler,
                                          std::string gameId);
    Advert(const pugi::xml_node& element, std::shared_ptr<IURLHandler> urlHandler,
           std::string gameId);

    void loadImage();

    const std::string& id() const { return id_; }
    const std::string& imageUrl() const { return imageUrl_; }
    const std::string& link() const { return link_; }
    const std::string& gameId() const { return gameId_; }
    const std::shared_ptr<PictureLoader>& loader() const { return loader_; }

private:
    std::string id_, imageUrl_, link_, gameId_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::shared_ptr<PictureLoader> loader_;

    void onTap();
};

}  // namespace host
