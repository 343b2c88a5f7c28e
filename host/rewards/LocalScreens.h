#pragma once
#include <functional>
#include <memory>

#include "host/rewards/ILocalScreens.h"
#include "host/rewards/PicturePanel.h"
#include "runtime/display/Stage.h"

namespace host {

// The desktop's picture screens for rewards and the shop, on top of the
// stage; a new one replaces the one showing.
class LocalScreens : public ILocalScreens {
public:
    using StageSource = std::function<rt::StagePtr()>;

    // By default the stage of the host's container.
    explicit LocalScreens(StageSource stage = {});

    void showRewards() override;
    void showShop() override;

    const std::shared_ptr<PicturePanel>& showing() const { return panel_; }

private:
    void show(std::shared_ptr<PicturePanel> panel, const rt::StagePtr& stage);

    StageSource stage_;
    std::shared_ptr<PicturePanel> panel_;
};

}  // namespace host
