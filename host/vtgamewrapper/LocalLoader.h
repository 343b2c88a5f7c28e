#pragma once
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/module/CodeModule.h"

namespace host {

// Loads a game module from the application directory and shows the root it
// makes. Reports "complete" (the root is shown) or "ioError" (a TextEvent
// with the reason) on a later turn. unloadAndStop() may run inside the
// module's own call: the root stays alive until that turn ends and the
// library closes on the next one.
class LocalLoader : public rt::Sprite {
public:
    static std::shared_ptr<LocalLoader> create();
    ~LocalLoader() override;

    void load(const std::string& moduleName);
    void unloadAndStop();

    const std::shared_ptr<rt::CodeModule>& module() const { return module_; }
    const std::shared_ptr<rt::DisplayObject>& content() const { return content_; }
    bool loaded() const { return module_ && content_; }

private:
    std::shared_ptr<rt::CodeModule> module_;
    std::shared_ptr<rt::DisplayObject> content_;
    rt::ListenerId completeId_ = 0, errorId_ = 0;

    void onModuleComplete();
    void onModuleError(const std::string& text);
    void removeModuleListeners();
};

}  // namespace host
