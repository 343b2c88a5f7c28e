#include "engine/core/MouseEmulator.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/Preloader.h"
#include "engine/StageView.h"
#include "engine/StartupServices.h"
#include "runtime/core/Log.h"

namespace engine {
namespace {

struct EmulatorSlot {
    std::shared_ptr<MouseEmulator> emulator;
};

EmulatorSlot& slot() { return Context::current().slot<EmulatorSlot>(); }

double moveAmount() {
    rt::Value v = GameState::getVar(MouseEmulator::MOVE_AMOUNT_VAR);
    if (v.isNone()) return MouseEmulator::DEFAULT_MOVE_AMOUNT;
    if (v.isText() && v.toText().empty()) return MouseEmulator::DEFAULT_MOVE_AMOUNT;
    return v.toNumber();
}

}  // namespace

std::shared_ptr<MouseEmulator> MouseEmulator::create() {
    auto emulator = std::make_shared<MouseEmulator>();
    slot().emulator = emulator;
    return emulator;
}

MouseEmulator* MouseEmulator::REFERENCE() { return slot().emulator.get(); }

void MouseEmulator::install(StartupServices& services) {
    services.createMouseEmulator = [] {
        auto emulator = create();
        Preloader* preloader = Preloader::REFERENCE();
        auto layer = preloader ? preloader->view().layer(StartupServices::Layer::Overlay) : nullptr;
        if (layer)
            layer->addChild(emulator);
        else
            rt::logWarn("mouse emulator: no overlay layer to join");
    };
}

MouseEmulator::MouseEmulator() {
    actionId_ = ActionManager::registerAction(
        ACTION_SET_CURSOR_POSITION,
        ActionSignature{{ActionParam::number(), ActionParam::number()}, false},
        [this](const rt::ValueList& a) { setCursorPosition(a[0].toNumber(), a[1].toNumber()); });
}

MouseEmulator::~MouseEmulator() {
    if (actionId_) ActionManager::unregister(ACTION_SET_CURSOR_POSITION, actionId_);
}

void MouseEmulator::setCursorPosition(double x, double y) {
    xPos_ = x;
    yPos_ = y;
    mousePoint_ = {x, y};
}

void MouseEmulator::keyDownHandler(const rt::KeyboardEvent& event) {
    const double step = moveAmount();
    switch (event.keyCode) {
        case rt::Key::LEFT:
            xPos_ -= step;
            break;
        case rt::Key::UP:
            yPos_ -= step;
            break;
        case rt::Key::RIGHT:
            xPos_ += step;
            break;
        case rt::Key::DOWN:
            yPos_ += step;
            break;
        default:
            break;
    }
    // One step back per key, so a cursor placed outside comes in gradually.
    if (xPos_ < 0) xPos_ += step;
    if (yPos_ < 0) yPos_ += step;
    if (xPos_ > GameState::getNumber("nativeGameWidth")) xPos_ -= step;
    if (yPos_ > GameState::getNumber("nativeGameHeight")) yPos_ -= step;
    if (event.keyCode == rt::Key::ENTER)
        if (auto item = activeButton()) item->registerClick(xPos_, yPos_);
    mousePoint_ = {xPos_, yPos_};
}

bool MouseEmulator::isActiveButton(const EmulatedMouseClickInterface* item) const {
    auto held = active_.lock();
    return held && held.get() == item;
}

void MouseEmulator::releaseActiveButton(const EmulatedMouseClickInterface* item) {
    if (isActiveButton(item)) active_.reset();
}

}  // namespace engine
