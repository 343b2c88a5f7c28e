/*
 * Loads a data module of pictures, builds a sprite for each at the place its layout entry gives,
 * and ties those named as buttons to commands. Control runs from create() through start() and the
 * loader's completion event to onLoaded() and bind(). A tap then reaches one of two handlers,
 * which open the shop through PocketChange or call the function given at creation.
 */
#include "host/pocketchange/PocketChangeOverlay.h"

#include <map>
#include <sstream>

#include "host/VTGameWrapper.h"
#include "host/pocketchange/PocketChange.h"
#include "host/ui/InlineCommand.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/TextSplit.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace host {

namespace {
constexpr const char* LAYOUT_KEY = "layout";
constexpr const char* BUTTON_PREFIX = "btn";
}  // namespace

std::shared_ptr<PocketChangeOverlay> PocketChangeOverlay::create(
    std::function<void()> showMoreGames) {
    auto overlay = std::make_shared<PocketChangeOverlay>(std::move(showMoreGames));
    // This can't move into the constructor: weak_from_this() yields an empty pointer until a
    // shared_ptr owns the object, and the completion handler would then do nothing.
    overlay->start();
    return overlay;
}

PocketChangeOverlay::PocketChangeOverlay(std::function<void()> showMoreGames)
    : showMoreGames_(std::move(showMoreGames)) {
    VTGameWrapper::textDebug("pc overlay created");
}

void PocketChangeOverlay::start() {
    loader_ = rt::PackLoader::create();
    // The overlay owns the loader, so a strong pointer in its listener could keep both alive for
    // good.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    loader_->addEventListener(rt::EventType::COMPLETE, [weak](rt::Event&) {
        if (auto self = std::static_pointer_cast<PocketChangeOverlay>(weak.lock()))
            self->onLoaded();
    });
    loader_->addEventListener(rt::EventType::IO_ERROR, [](rt::Event& e) {
        rt::trace("host: the reward overlay module is not there: " +
                  static_cast<rt::TextEvent&>(e).text);
    });
    loader_->load(MODULE);
}

void PocketChangeOverlay::onLoaded() {
    // The test of root_ keeps a second completion from adding the pictures and buttons twice.
    if (!loader_ || !loader_->pack() || root_) return;
    const rt::Pack& pack = *loader_->pack();
    // Where each child sits: "name x y" lines.
    std::map<std::string, std::pair<double, double>> places;
    // A line "btn_showPocketChangeShop 12 40" puts that child at (12, 40). Reading stops at the
    // first entry that does not parse, and a name given twice keeps its last place. A child with
    // no entry gets no position set.
    if (const rt::PackEntry* layout = pack.find(LAYOUT_KEY)) {
        std::istringstream lines(std::string(layout->bytes.begin(), layout->bytes.end()));
        std::string name;
        double x = 0, y = 0;
        while (lines >> name >> x >> y) places[name] = {x, y};
    }
    root_ = std::make_shared<rt::Sprite>();
    for (const auto& entry : pack.entries()) {
        if (entry.kind != rt::AssetKind::Bitmap) continue;
        auto data = rt::BitmapData::decode(entry.bytes.data(), entry.bytes.size(), entry.key);
        if (!data) continue;  // the module's own fault stays its own
        auto child = std::make_shared<rt::Sprite>();
        child->setName(entry.key);
        child->addChild(rt::Bitmap::create(data, true));
        if (auto it = places.find(entry.key); it != places.end()) {
            child->setX(it->second.first);
            child->setY(it->second.second);
        }
        root_->addChild(child);
    }
    addChild(root_);
    for (int i = 0; i < root_->numChildren(); ++i) {
        auto child = root_->getChildAt(i);
        const auto parts = rt::splitText(child->name(), '_');
        // "btn_showPocketChangeShop_2" splits into "btn", "showPocketChangeShop" and "2". Parts
        // after the second are ignored, so several children can share one command.
        if (parts.size() < 2 || parts[0] != BUTTON_PREFIX) continue;
        // The module's name for this button differs from the command's label; the shop uses one
        // text for both.
        if (parts[1] == "morepocketchangegames") {
            bind(child, LABEL_MORE_GAMES, &PocketChangeOverlay::showMorePocketChangeGames);
        } else if (parts[1] == LABEL_SHOP) {
            bind(child, LABEL_SHOP, &PocketChangeOverlay::showPocketChangeShop);
        }
    }
}

void PocketChangeOverlay::bind(const std::shared_ptr<rt::DisplayObject>& child, const char* label,
                               void (PocketChangeOverlay::*command)()) {
    // adapters_ keeps the command, so a strong pointer here would make the overlay own itself.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    StageButtonAdapter adapter(
        child, InlineCommand::make(label, [weak, command] {
            if (auto self = std::static_pointer_cast<PocketChangeOverlay>(weak.lock()))
                ((*self).*command)();
        }));
    // A child that already answers taps keeps what it has.
    if (!adapter.bound()) return;
    if (auto* sprite = dynamic_cast<rt::Sprite*>(child.get())) sprite->setButtonMode(true);
    adapters_.push_back(std::move(adapter));
}

std::vector<PocketChangeOverlay::Binding> PocketChangeOverlay::bindings() const {
    std::vector<Binding> out;
    for (const auto& a : adapters_) out.push_back({a.button()->name(), a.command()->getLabel()});
    return out;
}

void PocketChangeOverlay::showPocketChangeShop() {
    const VTGameWrapper* w = VTGameWrapper::instance;
    // The tap does nothing unless a wrapper exists and has the programme marked active.
    if (w && w->pocketChangeActive) PocketChange::showShop();
}

void PocketChangeOverlay::showMorePocketChangeGames() {
    VTGameWrapper::textDebug("show more pocket change games");
    if (showMoreGames_) showMoreGames_();
}

}  // namespace host
