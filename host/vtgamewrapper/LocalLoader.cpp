/*
 * Loads one code module at a time and makes its root a child of this sprite. The module's events
 * arrive through weak listeners and are passed on as this loader's own complete or error events.
 * Loading again, unloading and destruction share one teardown, whose order lets the module's code
 * still be running.
 */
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
    // The module holds these listeners and this loader holds the module, so a strong pointer here
    // would keep both alive. The loader must already be owned by a shared_ptr.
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
    // The root is attached before the event goes out, so a listener finds loaded() true.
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
    // The child is removed first, because content_ is given away to the module below.
    if (content_) removeChild(content_);
    if (module_) {
        // The module's own call may still be running in this tree: the root
        // goes on the next turn, under the module's scope, just before the
        // library closes.
        module_->unload(std::move(content_));
        rt::Loop::instance().keepUntilTurnEnd(module_);
        module_.reset();
    }
    content_.reset();
}

}  // namespace host
