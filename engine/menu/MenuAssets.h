#pragma once
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace rt {
class BitmapData;
class DisplayObject;
class MovieClip;
}  // namespace rt

namespace engine {

// A play element as a menu sees it: the shared display object and the
// call that hands it the item element that shows it.
struct SharedElement {
    std::shared_ptr<rt::DisplayObject> object;
    std::function<void(const pugi::xml_node&)> receiveData;
};

// Where menu items find the pictures, clips and play elements they show:
// the asset library once it is put in place, a test's own table in tests.
// Every lookup by menus goes through here.
class MenuAssets {
public:
    struct Source {
        std::function<std::shared_ptr<rt::BitmapData>(const std::string&)> bitmap;
        std::function<std::shared_ptr<rt::MovieClip>(const std::string&)> clip;
        std::function<SharedElement(const std::string&)> gameElement;
    };

    // The source of this load.
    static void setSource(Source source);
    static std::shared_ptr<rt::BitmapData> getBitmap(const std::string& key);
    static std::shared_ptr<rt::MovieClip> getClip(const std::string& key);
    static SharedElement getGameElement(const std::string& key);
};

}  // namespace engine
