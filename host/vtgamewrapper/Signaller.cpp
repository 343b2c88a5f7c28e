#include "host/vtgamewrapper/Signaller.h"

namespace host {

void Signaller::bind(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
}

void Signaller::dispatch(const std::string& command) const {
    // A copy: a callback may bind another one while it runs.
    auto callbacks = callbacks_;
    for (const auto& cb : callbacks) cb(command);
}

}  // namespace host
