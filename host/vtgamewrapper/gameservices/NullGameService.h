#pragma once
#include "host/vtgamewrapper/gameservices/GameServiceBase.h"

namespace host {

// The service of a build without one: everything does nothing.
class NullGameService : public GameServiceBase {
public:
    static constexpr const char* NAME = "Dummy Service";

    std::string getName() override { return NAME; }
};

}  // namespace host
