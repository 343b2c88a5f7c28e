#include "host/vtgamewrapper/LocalLoader.h"

#include <filesystem>
#include <fstream>

#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"

namespace host {

std::shared_ptr<LocalLoader> LocalLoader::create() { return std::make_shared<LocalLoader>(); }

LocalLoader::~LocalLoader() { unloadAndStop(); }

void LocalLoader::load(const std::string& moduleName) {
    rt::ScopeGuard outside(0);
    if (module_) unloadAndStop();
    module_ = rt::CodeModule::create();
    std::weak_ptr<LocalLoader> weak = std::static_pointer_cast<LocalLoader>(shared_from_this());
    completeId_ = module_->addEventListener(rt::EventType::COMPLETE, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onModuleComplete();
    });
    errorId_ = module_->addEventListener(rt::EventType::IO_ERROR, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->onModuleError(static_cast<rt::TextEvent&>(e).text);
    });
    module_->load(moduleName);
}

void LocalLoader::onModuleComplete() {
    content_ = module_->createRoot();
    if (!content_) {
        onModuleError("module '" + module_->name() + "' made no root");
        return;
    }
    // The module starts up once it is on the stage.
    addChild(content_);
    rt::Event done(rt::EventType::COMPLETE);
    dispatchEvent(done);
}

void LocalLoader::onModuleError(const std::string& text) {
    rt::TextEvent failed(rt::EventType::IO_ERROR, text);
    dispatchEvent(failed);
}

void LocalLoader::removeModuleListeners() {
    if (!module_) return;
    if (completeId_) module_->removeEventListener(completeId_);
    if (errorId_) module_->removeEventListener(errorId_);
    completeId_ = errorId_ = 0;
}

void LocalLoader::unloadAndStop() {
    rt::ScopeGuard outside(0);
    removeModuleListeners();
    if (content_) {
        removeChild(content_);
        // The module's own call may still be running in this tree, and the
        // root's code must still be there when it goes: released on the next
        // turn, just before the library closes (queued after this).
        rt::Loop::instance().later([root = std::move(content_)]() mutable { root.reset(); });
        content_.reset();
    }
    if (module_) {
        module_->unload();
        rt::Loop::instance().keepUntilTurnEnd(module_);
        module_.reset();
    }
}

}  // namespace host
