/*
 * Loads a picker module shortly after construction, turns its named display objects into pages,
 * buttons, adverts and a news view, and switches between that picker and a hosted game. The timer
 * leads to loadPicker, the module's completion to usePicker, and from there a recursive walk
 * splits names at underscores to choose what to bind. showingBanner_ and showingWebView_ record
 * what the picker has open; hiding the picker leaves them set, so that showing it again can
 * restore both. Callbacks that may outlive the controller hold a weak pointer to alive_ and do
 * nothing once it has gone.
 */
#include "host/launcher/MultiAppController.h"

#include <cmath>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/launcher/StartGameCommand.h"
#include "host/ui/InlineCommand.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/FileStorage.h"
#include "host/vtgamewrapper/SimpleURL.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/core/TextSplit.h"
#include "runtime/module/PackTree.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/store/LocalStore.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

// A setting read as a scale: 1 when absent or not a number.
double scaleSetting(const char* key) {
    const double v = ALSettings::getNumber(key);
    // Zero and negative numbers are finite, so they pass through as scales unchanged.
    return std::isfinite(v) ? v : 1;
}

bool pocketChangeOn() {
    return VTGameWrapper::instance && VTGameWrapper::instance->pocketChangeActive;
}

// Compared in lower case, as the name is.
std::string codeWord() {
    return rt::asciiLower(ALSettings::getSetting(SettingKey::DEVICE_ID_CODE_WORD)
                              .value_or(MultiAppController::DEVICE_ID_CODE_WORD));
}

// A part that is there and not empty.
std::optional<std::string> part(const std::vector<std::string>& parts, std::size_t i) {
    // Index 2 of "btn_loadgame_chess" is "chess", while "btn_loadgame" gives nothing.
    // "btn_loadgame_chess_two" still gives "chess", so a value in a name cannot hold an
    // underscore.
    if (i < parts.size() && !parts[i].empty()) return parts[i];
    return std::nullopt;
}

}  // namespace

MultiAppController::MultiAppController(rt::StagePtr stage, rt::Rectangle screenRect,
                                       std::shared_ptr<AppContext> ctx, HostPartners partners)
    : AppController(std::move(stage), screenRect, std::move(ctx), std::move(partners)) {
    // alive_ is the sole owner of its flag, so lock() fails as soon as the controller's members
    // are destroyed. The weak copy is what the callback may touch before it touches this.
    std::weak_ptr<bool> alive = alive_;
    pickerTimer_ = rt::Loop::instance().setTimeout(PICKER_DELAY_MS, [this, alive] {
        if (!alive.lock()) return;
        // Zero marks the timer as fired, so the destructor has nothing to cancel.
        pickerTimer_ = 0;
        loadPicker();
    });
}

MultiAppController::~MultiAppController() {
    *alive_ = false;
    if (pickerTimer_) rt::Loop::instance().cancel(pickerTimer_);
    // The loader, the advert and the display list can all reach beyond this object, so each is
    // closed or detached here instead of being left to the members' own destruction.
    if (loader_) loader_->close();
    if (bannerArea_) bannerArea_->shutdownAd();
    webView_.reset();
    // The stage may hold its own reference to the sprite, so dropping pickerLoader_ would not take
    // the picker off the screen. The parent check skips a picker that a running game has already
    // displaced.
    if (stage_ && pickerLoader_ && pickerLoader_->parent() == stage_.get())
        stage_->removeChild(pickerLoader_);
}

std::optional<std::string> MultiAppController::modulePath(const std::string& name,
                                                          const std::string& extension) {
    // Names come from the picker's objects, so one that could point to another folder is refused:
    // "chess" passes, while "../chess", "a/b" and the empty name do not. "a..b" is refused as
    // well, since the two dots are looked for anywhere.
    const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                       name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
    if (!plain) {
        rt::logError("launcher: refused module name '" + name + "'");
        return std::nullopt;
    }
    return FileStorage::getFilePath(name + extension);
}

// --- the picker

void MultiAppController::loadPicker() {
    pickerLoader_ = std::make_shared<rt::Sprite>();
    pickerLoader_->setScaleX(scaleSetting(SettingKey::COX));
    pickerLoader_->setScaleY(scaleSetting(SettingKey::COY));
    // Index 0 puts the picker behind whatever else is on the stage. It is added before the module
    // is loaded, so pickerOnStage is already true while the load runs or after it fails.
    if (stage_) stage_->addChildAt(pickerLoader_, 0);
    auto path = modulePath(PICKER_MODULE, MODULE_EXTENSION);
    if (!path) return;
    loader_ = rt::PackLoader::create();
    std::weak_ptr<bool> alive = alive_;
    // Both listeners are in place before load is called, so an early completion or error is not
    // missed.
    loader_->addEventListener(rt::EventType::COMPLETE, [this, alive](rt::Event&) {
        if (alive.lock()) onPickerLoaded();
    });
    // Without its picker the launcher stays empty.
    loader_->addEventListener(rt::EventType::IO_ERROR, [](rt::Event& e) {
        rt::trace("launcher: no picker: " + static_cast<rt::TextEvent&>(e).text);
    });
    loader_->load(*path);
}

void MultiAppController::onPickerLoaded() {
    if (!loader_ || !loader_->pack()) return;
    std::string error;
    // The pack is only data until it is built into a display tree; a failed build is logged and
    // leaves the launcher without a picker.
    auto root = rt::PackTree::build(*loader_->pack(), &error);
    if (!root) {
        rt::logError("launcher: " + loader_->path().string() + ": " + error);
        return;
    }
    usePicker(std::move(root));
}

void MultiAppController::usePicker(std::shared_ptr<rt::Sprite> root) {
    if (!root || !stage_) return;
    // When a tree is handed over before the timer has run there is no holder sprite yet, so one is
    // made here, without the scale settings.
    if (!pickerLoader_) {
        pickerLoader_ = std::make_shared<rt::Sprite>();
        stage_->addChildAt(pickerLoader_, 0);
    }
    // A second picker replaces the first inside the same holder, which keeps its scale and its
    // place on the stage.
    if (picker_) pickerLoader_->removeChild(picker_);
    picker_ = std::move(root);
    pickerLoader_->addChild(picker_);
    const int w = stage_->stageWidth(), h = stage_->stageHeight();
    // Screens of about 1024 by 600, in either direction and up to 20 pixels short in height, keep
    // their scale and have the picker centred. Any other size is stretched to fit.
    const bool wide = w == 1024 && h >= 580 && h <= 600;
    const bool tall = w == 600 && h >= 1004 && h <= 1024;
    if (wide || tall) {
        const double x = (w - pickerLoader_->width()) / 2;
        const double y = (h - pickerLoader_->height()) / 2;
        pickerLoader_->setX(x);
        pickerLoader_->setY(y);
        // With a stage height of 585 and a picker height of 600, y is -7.5 and yOffset becomes -7,
        // as the fraction is cut towards zero. It must be set before bindContainer below, because
        // showNewsView adds it to the news view's position.
        if (ctx_) ctx_->yOffset = std::int32_t(std::trunc(y));
    } else {
        stage_->setScaleMode(rt::ScaleMode::EXACT_FIT);
    }
    // Remembered so that onGameQuit can put the mode back after a game has run on the same stage.
    pickerScaleMode_ = stage_->scaleMode();
    bindContainer(picker_);
}

bool MultiAppController::pickerOnStage() const {
    return stage_ && pickerLoader_ && pickerLoader_->parent() == stage_.get();
}

void MultiAppController::hidePicker() {
    if (pickerOnStage()) stage_->removeChild(pickerLoader_);
    // Only the views are hidden. The flags stay set, and showPicker reads them to know what to
    // bring back.
    if (showingBanner_ && bannerArea_) bannerArea_->hideAd();
    if (showingWebView_ && webView_) webView_->hide();
}

void MultiAppController::showPicker() {
    if (stage_ && pickerLoader_) stage_->addChildAt(pickerLoader_, 0);
    if (showingBanner_ && bannerArea_) {
        // The area moves on to another advert before it is shown, so the return from a game does
        // not start with the old one.
        bannerArea_->showNextAd();
        bannerArea_->showAd();
    }
    if (showingWebView_ && webView_) webView_->show();
}

// --- binding by name

void MultiAppController::bindContainer(const std::shared_ptr<rt::DisplayObjectContainer>& c) {
    // The set holds raw pointers, which mean nothing once a container is freed, so it is emptied
    // on both sides of the pass. Emptying it also lets a later pass bind the same page again.
    boundInPass_.clear();
    bindChildren(c);
    boundInPass_.clear();
}

void MultiAppController::bindChildren(const std::shared_ptr<rt::DisplayObjectContainer>& c) {
    // A container reached twice in one pass is bound the first time only; the insert reports
    // whether it is new.
    if (!c || !boundInPass_.insert(c.get()).second) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> children;
    // The children are copied first, so the walk keeps its order and its pointers even if binding
    // alters the container.
    for (int i = 0; i < c->numChildren(); ++i) children.push_back(c->getChildAt(i));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The first child is entered whatever its name, so a picker wrapped in an unnamed
        // container is still found. If that child is also a visible page, bindChild makes it the
        // current page and boundInPass_ stops it from being walked again.
        if (i == 0)
            if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(children[i]))
                bindChildren(inner);
        bindChild(children[i], c->visible());
    }
}

void MultiAppController::bindChild(const std::shared_ptr<rt::DisplayObject>& child,
                                   bool containerVisible) {
    const std::string& name = child->name();
    if (name.empty()) return;
    const auto parts = rt::splitText(name, '_');
    const std::string& kind = parts[0];
    if (kind == "txt") {
        auto field = std::dynamic_pointer_cast<rt::TextField>(child);
        if (!field || parts.size() < 2) return;
        if (parts[1] == "playerName") bindPlayerName(field);
        if (parts[1] == "deviceId") bindDeviceId(field);
    } else if (kind == "page") {
        auto page = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child);
        // Hidden pages wait until showPageNumber makes them visible and binds them. If several are
        // visible at the start, the last one bound becomes currentPage_.
        if (!page || !child->visible()) return;
        currentPage_ = page;
        bindChildren(page);
    } else if (kind == "content") {
        bindContent(child, parts, containerVisible);
    } else if (kind == "btn") {
        bindButton(child, parts);
    }
}

void MultiAppController::bindPlayerName(const std::shared_ptr<rt::TextField>& field) {
    auto store = rt::LocalStore::open(NAME_STORE);
    // The default is written on first use, so the read below finds a name in either case.
    if (!store->has(NAME_KEY)) {
        store->set(NAME_KEY, rt::Value(std::string(DEFAULT_NAME)));
        store->flush();
    }
    playerName_ = store->get(NAME_KEY).toText();
    field->setText(WELCOME + playerName_);
    // Bound again when its page comes back: the listeners are there already.
    if (playerNameField_ == field) return;
    playerNameField_ = field;
    std::weak_ptr<bool> alive = alive_;
    // The field keeps its listeners, so a strong pointer captured in them would keep the field
    // alive for good.
    std::weak_ptr<rt::TextField> weak = field;
    field->addEventListener(rt::EventType::FOCUS_IN, [this, alive, weak](rt::Event&) {
        auto f = weak.lock();
        // While being edited the field holds the bare name; the greeting would otherwise be read
        // back as part of it on FOCUS_OUT.
        if (alive.lock() && f) f->setText(playerName_);
    });
    field->addEventListener(rt::EventType::FOCUS_OUT, [this, alive, weak](rt::Event&) {
        auto f = weak.lock();
        if (!alive.lock() || !f) return;
        std::string name = f->text();
        // A cleared field falls back to the default, so the saved name is not empty after an edit.
        if (name.empty()) name = DEFAULT_NAME;
        playerName_ = name;
        auto s = rt::LocalStore::open(NAME_STORE);
        s->set(NAME_KEY, rt::Value(name));
        s->flush();
        f->setText(WELCOME + name);
        updateDeviceIdField(name);
    });
    field->addEventListener(rt::EventType::CHANGE, [this, alive, weak](rt::Event&) {
        auto f = weak.lock();
        // Checked on each change, so the device id field appears or goes while the player is still
        // typing, before the name is saved.
        if (alive.lock() && f) updateDeviceIdField(f->text());
    });
}

void MultiAppController::bindDeviceId(const std::shared_ptr<rt::TextField>& field) {
    deviceIdField_ = field;
    // Hidden until the text typed in the name field equals the code word; see updateDeviceIdField.
    field->setVisible(false);
    field->setText(WrapperTools::getDeviceID());
}

void MultiAppController::updateDeviceIdField(const std::string& text) {
    // Both sides are in lower case, so capitals make no difference. Any other text hides the field
    // again.
    if (deviceIdField_) deviceIdField_->setVisible(rt::asciiLower(text) == codeWord());
}

void MultiAppController::bindContent(const std::shared_ptr<rt::DisplayObject>& child,
                                     const std::vector<std::string>& parts, bool containerVisible) {
    const std::string& name = child->name();
    const auto role = part(parts, 1);
    if (!role) {
        writeLog("Error: " + name + " is a content type but does not have additional parameters");
        return;
    }
    const auto value = part(parts, 2);
    if (*role == "ad300x250") {
        if (!value) {
            writeLog("Error: " + name +
                     " is an game ad but does not have all the needed information.  Format "
                     "should be content_ad300x250_{type}");
        } else if (containerVisible) {
            // Reached only for a visible container. bindChildren also enters a hidden first child,
            // and its advert must wait until that page is shown and bound again.
            showBannerSlot(child, *value);
        }
    } else if (*role == "webview") {
        if (!value) {
            writeLog("Error: " + name +
                     " is a webview but does not have the feed name.  Format should be "
                     "content_webview_[feedname]");
            return;
        }
        if (containerVisible) showNewsView(child, *value);
    }
}

void MultiAppController::showBannerSlot(const std::shared_ptr<rt::DisplayObject>& child,
                                        const std::string& gameId) {
    // One area at a time: the one a slot bound before goes first.
    if (bannerArea_) bannerArea_->shutdownAd();
    bannerArea_ = gameWrapper->adverts().makeBannerArea(gameId);
    bannerArea_->load(int(std::lround(child->x())), int(std::lround(child->y())));
    showingBanner_ = true;
}

void MultiAppController::showNewsView(const std::shared_ptr<rt::DisplayObject>& child,
                                      const std::string& feed) {
    const std::string server = VTGameDataAPI::serverAddress().value_or("");
    const std::string address =
        server + NEWSFEED_PATH + (ctx_ ? ctx_->getPlatformName() : std::string()) + "/" + feed;
    writeLog("Opening newsfeed to " + address);
    // One view serves every page: hideNewsView only hides it, and a later page with a news slot
    // shows it again at the place and address it was made with.
    if (webView_) {
        webView_->show();
    } else {
        // The slot's y is measured inside the picker, while the view is placed on the stage, so
        // the shift made when the picker was centred is added.
        const double offset = ctx_ ? ctx_->yOffset : 0;
        rt::Rectangle rect(std::round(child->x()), std::round(child->y() + offset),
                           std::round(child->width()), std::round(child->height()));
        // Without a server the address would be a bare path, so the view is given an empty one
        // instead.
        webView_ = std::make_unique<WebViewReviews>(stage_, rect, ctx_ ? ctx_->urlHandler : nullptr,
                                                    server.empty() ? std::string() : address);
    }
    showingWebView_ = true;
}

void MultiAppController::bindButton(const std::shared_ptr<rt::DisplayObject>& child,
                                    const std::vector<std::string>& parts) {
    const std::string& name = child->name();
    const auto role = part(parts, 1);
    if (!role) {
        writeLog("Error: " + name + " is a btn type but does not have additional parameters");
        return;
    }
    const auto value = part(parts, 2);
    // Buttons can be tapped long after this method returns, so the commands copy their values
    // instead of referring to parts.
    std::weak_ptr<bool> alive = alive_;
    // The command's function runs only while this controller lives.
    auto command = [this, alive](const char* label, std::function<void()> fn) {
        return InlineCommand::make(label, [alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        });
    };
    // Logs a badly named button and returns nothing, so a branch can report and leave in one
    // statement; the button then stays without a command.
    auto missing = [&](const std::string& type, const std::string& what,
                       const std::string& format) {
        writeLog("Error: " + name + " is btn of type " + type + " but does not have " + what +
                 ".  Format should be " + format);
    };
    if (*role == "showpage") {
        if (!value) return missing("showpage", "a page number", "btn_showpage_[pageNum]");
        bindCommand(child, command("showPageNumber", [this, v = *value] { showPageNumber(v); }));
    } else if (*role == "showNextAd") {
        bindCommand(child, command("showNextAd", [this] { showNextAd(); }));
    } else if (*role == "moregamescategory") {
        if (!value)
            return missing("moregamescategory", "the category name",
                           "btn_moregamescategory_[categoryname]");
        bindCommand(child, command("showMoreGamesCategory",
                                   [this, v = *value] { showMoreGamesCategory(v); }));
    } else if (*role == "moregames") {
        bindCommand(child, command("showMoreGames", [this, value] {
                        // The game id is set at the tap, not at binding; otherwise the last button
                        // bound would decide it for all of them. A button without an id leaves the
                        // current one as it is.
                        useGameId(value);
                        showMoreGames();
                    }));
    } else if (*role == "morepocketchangegames") {
        bindCommand(child, command("showMorePocketChangeGames", [this, value] {
                        useGameId(value);
                        showMorePocketChangeGames();
                    }));
    } else if (*role == "showPocketChangeShop") {
        bindCommand(child, command("showPocketChangeShop", [this, value] {
                        useGameId(value);
                        showPocketChangeShop();
                    }));
    } else if (*role == "quit") {
        bindCommand(child, command("onGameQuit", [this] { quitApp(); }));
    } else if (*role == "openapppurchasepage") {
        if (!value)
            return missing("openAppPurchasePage", "the app name",
                           "btn_openapppurchasepage_[appname]");
        bindCommand(child,
                    command("openAppPurchasePage", [this, v = *value] { openAppPurchasePage(v); }));
    } else if (*role == "loadgame") {
        if (!value)
            return missing("loadgame", "the module name (without its file extension)",
                           "btn_loadgame_[modulename]");
        // With an empty extension the result equals the name unless getFilePath points elsewhere,
        // which is how a stored copy is noticed. StartGameCommand receives the plain name in both
        // cases.
        auto path = modulePath(*value, "");
        if (!path) return;
        if (*path != *value) {
            // Code runs only from the application folder, never from a stored copy.
            rt::logWarn("launcher: the stored copy of game module '" + *value + "' is not run");
            path = *value;
        }
        bindCommand(child, std::make_shared<StartGameCommand>(this, *path));
    }
}

void MultiAppController::bindCommand(const std::shared_ptr<rt::DisplayObject>& child,
                                     CommandPtr command) {
    StageButtonAdapter adapter(child, std::move(command));
    // An adapter that could not attach to its object is dropped. The kept ones stay in binding
    // order, which boundButtons reports.
    if (adapter.bound()) adapters_.push_back(std::move(adapter));
}

std::vector<std::pair<std::string, CommandPtr>> MultiAppController::boundButtons() const {
    std::vector<std::pair<std::string, CommandPtr>> out;
    for (const auto& a : adapters_) out.emplace_back(a.button()->name(), a.command());
    return out;
}

void MultiAppController::useGameId(const std::optional<std::string>& gameId) {
    if (gameId) gameWrapper->gameId = *gameId;
}

// --- what the buttons do

void MultiAppController::showPageNumber(const std::string& number) {
    // The old page's advert and news go first, because binding the new page may open its own, and
    // closing afterwards would take those away. They are gone even when the page number turns out
    // to be unknown.
    shutDownAd();
    hideNewsView();
    if (!picker_) return;
    auto page = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        picker_->getChildByName("page_" + number));
    if (!page) return;
    if (currentPage_) currentPage_->setVisible(false);
    currentPage_ = page;
    // Visibility is set before binding, since bindChildren passes it on and a hidden page would
    // get no advert or news view.
    page->setVisible(true);
    bindContainer(page);
}

void MultiAppController::showNextAd() {
    if (bannerArea_) bannerArea_->showNextAd();
}

void MultiAppController::openAppPurchasePage(const std::string& packageName) {
    if (ctx_) {
        for (const auto& link : ctx_->directLinks) {
            if (link.packageName != packageName) continue;
            // The first link with this package name wins. The tap is counted before the link is
            // opened, and also when there is no handler to open it.
            VTGameDataAPI::logStat(VTGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageName);
            if (ctx_->urlHandler) ctx_->urlHandler->handleURL(SimpleURL::parseString(link.url));
            return;
        }
    }
    writeLog("Unable to determine link URL when trying to open app purchase page for: " +
             packageName);
}

void MultiAppController::hideNewsView() {
    if (webView_) webView_->hide();
    // Unlike hidePicker, this clears the flag, so the view does not come back with the picker
    // until a page with a news slot is bound.
    showingWebView_ = false;
}

void MultiAppController::shutDownAd() {
    if (bannerArea_) bannerArea_->shutdownAd();
    // Released and unflagged as well as shut down, so showPicker and showNextAd find no area to
    // use.
    bannerArea_.reset();
    showingBanner_ = false;
}

void MultiAppController::showMoreGames(const std::string& category, const std::string& baseURL) {
    // showingWebView_ stays true while the games list covers the page, which is how closeMoreGames
    // knows to show the news again.
    if (showingWebView_ && webView_) webView_->hide();
    AppController::showMoreGames(category, baseURL);
}

void MultiAppController::showMoreGamesCategory(const std::string& category) {
    if (showingWebView_ && webView_) webView_->hide();
    AppController::showMoreGames(category);
}

void MultiAppController::showMorePocketChangeGames() {
    if (showingWebView_ && webView_) webView_->hide();
    AppController::showMoreGames("",
                                 ALSettings::getSetting(POCKET_CHANGE_GAMES_SERVER).value_or(""));
}

void MultiAppController::closeMoreGames() {
    // With a game running the picker is off the stage, and the news view must not appear over the
    // game. It stays hidden until showPicker.
    if (pickerOnStage() && showingWebView_ && webView_) webView_->show();
    AppController::closeMoreGames();
}

void MultiAppController::showPocketChangeShop() {
    if (pocketChangeOn()) WrapperTools::showPocketChangeShop();
}

// --- a game quits, the back key

void MultiAppController::onGameQuit() {
    quitGame();
    // An empty mode means no picker was ever placed, so there is nothing to put back. The mode is
    // restored once the game has been quit and before the picker returns to the stage.
    if (stage_ && !pickerScaleMode_.empty()) stage_->setScaleMode(pickerScaleMode_);
    if (pocketChangeOn()) WrapperTools::showPocketChangeRewards();
    showPicker();
}

void MultiAppController::onMainKeyDown(rt::KeyboardEvent& event) {
    if (event.keyCode != rt::Key::BACK) return;
    debug("Back Button Pressed:" + std::to_string(event.keyCode));
    // Stops both the platform's own action for the key and the listeners still to come, so one
    // press has one effect.
    auto consume = [&event] {
        event.preventDefault();
        event.stopImmediatePropagation();
    };
    // The games list is checked first because it can lie over the picker or a game; one press
    // closes the list and leaves what is below it as it was.
    if (showingMoreGames) {
        closeMoreGames();
        consume();
        return;
    }
    // Before the picker is there at all, the key is the platform's.
    const bool pickerHidden = pickerLoader_ && !pickerOnStage();
    if (const auto& proxy = gameWrapper->apiProxy) {
        // The flag is read at each press, so a game can change who handles the key while it runs.
        // With it unset or false, a hidden picker means the game is quit.
        if (proxy->apiClass().hasValue(GAME_HANDLES_BACK_BUTTON) &&
            proxy->apiClass().get(GAME_HANDLES_BACK_BUTTON).toBool()) {
            debug("its set to true.  We tell the game back was pressed and stop propigation.");
            notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
            consume();
        } else if (pickerHidden) {
            onGameQuit();
            consume();
        }
        // Ends here whenever a proxy exists. With the picker on stage and no game claiming the
        // key, the event is left unconsumed for the platform.
        return;
    }
    if (pickerHidden) {
        // A game still loading (its splash) goes, and the picker comes back.
        onGameQuit();
        consume();
    }
}

}  // namespace host
