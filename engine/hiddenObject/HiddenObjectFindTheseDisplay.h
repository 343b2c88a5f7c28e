#pragma once
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/SceneTextEffect.h"
#include "engine/core/GameElement.h"
#include "engine/hiddenObject/HiddenObjectDisplayItem.h"
#include "runtime/display/Sprite.h"

namespace engine {

class HiddenObjectInterface;

// The find list: one entry per item asked for in the round, laid out in
// one column or a grid; after the level it offers "Tap to continue".
class HiddenObjectFindTheseDisplay : public GameElement {
public:
    static constexpr const char* TAP_TO_CONTINUE = "Tap to continue";
    static constexpr const char* LAYOUT_DEFAULT = "default";
    static constexpr const char* LAYOUT_GRID = "grid";
    static constexpr int DEFAULT_COUNT = 3;
    static constexpr double CONTINUE_DURATION = 300000;
    static constexpr double DIMMED_ALPHA = 0.3;

    struct Options {
        std::optional<double> hCount;
        std::optional<double> vCount;
    };

    explicit HiddenObjectFindTheseDisplay(HiddenObjectInterface* owner);
    static std::shared_ptr<HiddenObjectFindTheseDisplay> create(HiddenObjectInterface* owner);
    ~HiddenObjectFindTheseDisplay() override;

    void receiveData(const pugi::xml_node& settings) override;
    void clearItems();
    void addItem(pugi::xml_node record);
    void itemFound(pugi::xml_node record);
    void renderDisplay(const Options& options = {});
    void showContinue();

    pugi::xml_node myData;
    std::string itemStyle = HiddenObjectDisplayItem::STYLE_TEXT;
    double margin = 0;
    std::shared_ptr<SceneTextEffect> continuebox;
    std::vector<HiddenObjectDisplayItemPtr> itemList;

    const std::shared_ptr<rt::Sprite>& entriesLayer() const { return entries_; }
    const std::shared_ptr<rt::Sprite>& continueLayer() const { return continueHolder_; }

    // Records compared by content: same name and same attributes.
    static bool sameRecord(pugi::xml_node a, pugi::xml_node b);

private:
    HiddenObjectInterface* owner_;
    std::shared_ptr<rt::Sprite> entries_;
    std::shared_ptr<rt::Sprite> continueHolder_;
    pugi::xml_document settingsCopy_;
    std::string menuName_;  // the menu the settings came from, for messages
    void onTap();
    // A number of the settings, the fallback when absent; one that is not a
    // usable number (or count) is reported and the fallback taken.
    double number(const char* name, double fallback, bool count) const;
    void disposeContinue();
};

using HiddenObjectFindTheseDisplayPtr = std::shared_ptr<HiddenObjectFindTheseDisplay>;

}  // namespace engine
