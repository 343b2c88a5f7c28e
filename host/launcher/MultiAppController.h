#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/launcher/WebViewReviews.h"
#include "host/ui/StageButtonAdapter.h"
#include "host/vtgamewrapper/AppController.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/module/PackLoader.h"
#include "runtime/text/TextField.h"

namespace host {

// The launcher: after a short wait it loads the picker module, whose named
// objects become pages, buttons, banner slots, the player's name and a news
// view; a start button hosts a game module as the single-game host does,
// and the game's quit brings the picker back.
class MultiAppController : public AppController {
public:
    static constexpr double PICKER_DELAY_MS = 500;
    static constexpr const char* PICKER_MODULE = "combopicker";
    static constexpr const char* MODULE_EXTENSION = ".pack";

    static constexpr const char* NAME_STORE = "sel_name";
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* DEFAULT_NAME = "Player";
    static constexpr const char* WELCOME = "Welcome ";
    // The name that shows the device id field; a setting may change it.
    static constexpr const char* DEVICE_ID_CODE_WORD = "kap.rol83";
    static constexpr const char* NEWSFEED_PATH = "/newsfeed/";
    static constexpr const char* POCKET_CHANGE_GAMES_SERVER = "pocketChangeGamesServer";

    MultiAppController(rt::StagePtr stage, rt::Rectangle screenRect,
                       std::shared_ptr<AppContext> ctx, HostPartners partners = {});
    ~MultiAppController() override;

    void onMainKeyDown(rt::KeyboardEvent& event) override;
    void showMoreGames(const std::string& category = "", const std::string& baseURL = "") override;
    void closeMoreGames() override;
    void onGameQuit() override;

    void hidePicker();
    void showPicker();
    void showMoreGamesCategory(const std::string& category);
    void showMorePocketChangeGames();
    void showPocketChangeShop();
    void shutDownAd();

    // Places a loaded picker and binds its named objects (the picker
    // module's completion comes here; tests hand over a tree of their own).
    void usePicker(std::shared_ptr<rt::Sprite> root);
    // Binds the container's children by their names.
    void bindContainer(const std::shared_ptr<rt::DisplayObjectContainer>& container);

    // The module file for a module name through the host's file-path rule;
    // nothing (logged) for a name that is not plain.
    static std::optional<std::string> modulePath(const std::string& name,
                                                 const std::string& extension);

    bool pickerOnStage() const;
    const std::shared_ptr<rt::Sprite>& pickerLoader() const { return pickerLoader_; }
    const std::shared_ptr<rt::Sprite>& picker() const { return picker_; }
    const std::shared_ptr<rt::DisplayObjectContainer>& currentPage() const { return currentPage_; }
    const std::unique_ptr<WebViewReviews>& webView() const { return webView_; }
    bool showingBanner() const { return showingBanner_; }
    bool showingWebView() const { return showingWebView_; }
    const std::string& pickerScaleMode() const { return pickerScaleMode_; }
    const std::string& playerName() const { return playerName_; }
    const std::shared_ptr<rt::TextField>& playerNameField() const { return playerNameField_; }
    const std::shared_ptr<rt::TextField>& deviceIdField() const { return deviceIdField_; }
    // The picker's bound buttons, in binding order: (button name, command).
    std::vector<std::pair<std::string, CommandPtr>> boundButtons() const;

private:
    std::shared_ptr<rt::PackLoader> loader_;
    std::shared_ptr<rt::Sprite> pickerLoader_;
    std::shared_ptr<rt::Sprite> picker_;
    std::shared_ptr<rt::DisplayObjectContainer> currentPage_;
    std::unique_ptr<WebViewReviews> webView_;
    bool showingBanner_ = false;
    bool showingWebView_ = false;
    std::string pickerScaleMode_;
    std::string playerName_;
    std::shared_ptr<rt::TextField> playerNameField_, deviceIdField_;
    std::vector<StageButtonAdapter> adapters_;
    // Containers bound in the pass under way: each is bound once.
    std::set<const rt::DisplayObjectContainer*> boundInPass_;
    rt::TaskId pickerTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    void loadPicker();
    void onPickerLoaded();
    void bindChildren(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    void bindChild(const std::shared_ptr<rt::DisplayObject>& child, bool containerVisible);
    void bindPlayerName(const std::shared_ptr<rt::TextField>& field);
    void bindDeviceId(const std::shared_ptr<rt::TextField>& field);
    void bindContent(const std::shared_ptr<rt::DisplayObject>& child,
                     const std::vector<std::string>& parts, bool containerVisible);
    void bindButton(const std::shared_ptr<rt::DisplayObject>& child,
                    const std::vector<std::string>& parts);
    void bindCommand(const std::shared_ptr<rt::DisplayObject>& child, CommandPtr command);
    void showBannerSlot(const std::shared_ptr<rt::DisplayObject>& child, const std::string& gameId);
    void showNewsView(const std::shared_ptr<rt::DisplayObject>& child, const std::string& feed);
    void showPageNumber(const std::string& number);
    void showNextAd();
    void openAppPurchasePage(const std::string& packageName);
    void updateDeviceIdField(const std::string& text);
    void hideNewsView();
    // A game id a button carries becomes the host's game id when it is tapped.
    void useGameId(const std::optional<std::string>& gameId);
};

}  // namespace host
