/*
 * Puts a full-stage picture panel on the stage, for rewards or for the shop. Both entry points ask
 * stage_ for the stage at the time of the call, size a panel to it and hand it to show, which
 * disposes of the previous panel and keeps the new one.
 */
#include "host/rewards/LocalScreens.h"

#include "host/NotAvailable.h"
#include "host/VTGameWrapper.h"
#include "host/rewards/ShowPocketChangeRewards.h"
#include "host/rewards/ShowPocketChangeShop.h"

namespace host {

namespace {

rt::StagePtr hostStage() {
    // Either the wrapper or its stage may be absent; both cases give null, which the callers check
    // before building a panel.
    const VTGameWrapper* w = VTGameWrapper::instance;
    rt::Stage* s = w ? w->stage() : nullptr;
    return s ? std::static_pointer_cast<rt::Stage>(s->shared_from_this()) : nullptr;
}

rt::Rectangle screenOf(const rt::Stage& stage) {
    return rt::Rectangle(0, 0, stage.stageWidth(), stage.stageHeight());
}

}  // namespace

LocalScreens::LocalScreens(StageSource stage)
    : stage_(stage ? std::move(stage) : StageSource(hostStage)) {}

void LocalScreens::show(std::shared_ptr<PicturePanel> panel, const rt::StagePtr& stage) {
    if (panel_) panel_->dispose();
    panel_ = std::move(panel);
    // Comes after the move into panel_, because start adds a child and needs the panel in shared
    // ownership.
    panel_->start();
    stage->addChild(panel_);
}

void LocalScreens::showRewards() {
    auto stage = stage_();
    if (!stage) return notAvailable("stage for the rewards screen");
    show(std::make_shared<ShowPocketChangeRewards>(screenOf(*stage)), stage);
}

void LocalScreens::showShop() {
    auto stage = stage_();
    if (!stage) return notAvailable("stage for the shop screen");
    show(std::make_shared<ShowPocketChangeShop>(screenOf(*stage)), stage);
}

}  // namespace host
