#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/StageButtonAdapter.h"
#include "runtime/display/Sprite.h"
#include "runtime/module/PackLoader.h"

namespace host {

// The reward programme's two buttons beside the banner, drawn by the data
// module "pcGameOverlay". Its root children named "btn_<button>[_x]" get
// their commands; others are left as drawn. A missing or broken module
// shows nothing.
class PocketChangeOverlay : public rt::Sprite {
public:
    static constexpr const char* MODULE = "pcGameOverlay.dat";
    static constexpr const char* LABEL_MORE_GAMES = "showMorePocketChangeGames";
    static constexpr const char* LABEL_SHOP = "showPocketChangeShop";

    // `showMoreGames` opens the programme's more-games page.
    static std::shared_ptr<PocketChangeOverlay> create(std::function<void()> showMoreGames);
    explicit PocketChangeOverlay(std::function<void()> showMoreGames);

    void showPocketChangeShop();
    void showMorePocketChangeGames();

    // The children bound, with their commands' labels, in binding order.
    struct Binding {
        std::string child, label;
    };
    std::vector<Binding> bindings() const;
    const std::shared_ptr<rt::Sprite>& root() const { return root_; }

private:
    void start();
    void onLoaded();
    void bind(const std::shared_ptr<rt::DisplayObject>& child, const char* label,
              void (PocketChangeOverlay::*command)());

    std::function<void()> showMoreGames_;
    std::shared_ptr<rt::PackLoader> loader_;
    std::shared_ptr<rt::Sprite> root_;
    std::vector<StageButtonAdapter> adapters_;
};

}  // namespace host
