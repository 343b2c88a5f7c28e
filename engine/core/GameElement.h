#pragma once
#include <memory>
#include <pugixml.hpp>

#include "runtime/display/MovieClip.h"

namespace engine {

// A play element that a menu shows by name. The menu item hands it its own
// XML element before showing it; the base ignores it.
class GameElement : public rt::MovieClip {
public:
    virtual void receiveData(const pugi::xml_node& data);
};

using GameElementPtr = std::shared_ptr<GameElement>;

}  // namespace engine
