#include "engine/core/GameElement.h"

namespace engine {

void GameElement::receiveData(const pugi::xml_node&) {}

}  // namespace engine
