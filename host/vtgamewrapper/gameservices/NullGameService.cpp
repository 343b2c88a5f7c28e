#include "host/vtgamewrapper/gameservices/NullGameService.h"
