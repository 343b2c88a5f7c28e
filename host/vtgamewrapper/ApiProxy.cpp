#include "host/vtgamewrapper/ApiProxy.h"

namespace host {

ApiProxy::ApiProxy(rt::ModuleClassRef apiClass, rt::Value callback)
    : apiClass_(std::move(apiClass)), callback_(std::move(callback)) {
    apiClass_.call(CONTAINER_READY, {callback_});
}

void ApiProxy::notifyGame(const std::string& message) const {
    apiClass_.call(ON_CONTAINER_MESSAGE, {message, rt::ValueList{rt::Value(0)}});
}

void ApiProxy::dispose() const {
    if (apiClass_.hasOperation(DISPOSE)) apiClass_.call(DISPOSE, {});
}

}  // namespace host
