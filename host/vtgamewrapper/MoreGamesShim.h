#pragma once
#include <memory>
#include <string>

#include "host/ui/ICommand.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "runtime/web/WebView.h"

namespace host {

class AppContext;
class IURLHandler;

// The maker's catalogue of other games over the whole stage: a web page in
// an embedded view, or the local picture where the build has no remote
// more-games content. It closes on a close address, its close command, a
// tap after a load error or the back key (through the controller); other
// links leave through the store's URL handler while the page stays. Each
// opening makes a new page; it is released when taken off the stage.
class MoreGamesShim : public rt::Sprite {
public:
    static constexpr int VERSION = 2;
    static constexpr std::uint32_t BACKGROUND = 0xF3F3F3;
    static constexpr const char* LOADING = "Loading...";
    static constexpr const char* OFFLINE =
        "This feature requires an internet connection.\nPlease use your back button to return "
        "to the game.";
    static constexpr const char* LOCAL_LANDSCAPE = "moregamesL.jpg";
    static constexpr const char* LOCAL_PORTRAIT = "moregamesP.jpg";
    static constexpr const char* CLOSE_ADDRESS = "wrapper://close/";
    static constexpr const char* CLOSE_HOST_ADDRESS = "http://wrapper.close";

    // Nothing loads until the page is on the stage. A base of "" means the
    // context's more-games server.
    static std::shared_ptr<MoreGamesShim> create(const rt::Rectangle& rect, CommandPtr close,
                                                 std::shared_ptr<AppContext> ctx,
                                                 const std::string& gameId,
                                                 const std::string& baseURL = "");
    MoreGamesShim(const rt::Rectangle& rect, CommandPtr close, std::shared_ptr<AppContext> ctx,
                  std::string gameId, const std::string& baseURL);
    ~MoreGamesShim() override;

    // base + "/v/2/" + platform + "/" + ("ovr" or the game id) + "/" + developer + "/",
    // without the developer segment for "default" or an unset developer.
    static std::string pageAddress(const std::string& base, const AppContext& ctx,
                                   const std::string& gameId);
    static bool isCloseAddress(const std::string& location);

    const std::string& address() const { return address_; }
    const rt::Rectangle& pageRect() const { return pageRect_; }
    const std::shared_ptr<rt::WebView>& webView() const { return webView_; }
    const std::shared_ptr<rt::TextField>& statusText() const { return status_; }
    const std::shared_ptr<rt::Sprite>& picture() const { return picture_; }
    bool errorFlag() const { return error_; }
    bool local() const { return local_; }

    void dispose();

private:
    CommandPtr close_;
    std::shared_ptr<AppContext> ctx_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::string gameId_, address_;
    rt::Rectangle pageRect_;
    std::shared_ptr<rt::WebView> webView_;
    std::shared_ptr<rt::TextField> status_;
    std::shared_ptr<rt::Sprite> picture_;
    bool error_ = false, local_ = false, disposed_ = false, noServer_ = false;
    rt::ListenerId addedId_ = 0, removedId_ = 0, pictureClickId_ = 0, errorClickId_ = 0;
    rt::ListenerId viewCompleteId_ = 0, viewErrorId_ = 0, viewLocationId_ = 0;

    void onAddedToStage();
    void showLocalPicture();
    void startWebPage();
    void onLoadComplete();
    void onLoadError();
    void onLocationChanging(rt::LocationChangeEvent& e);
    void runClose();
    void dropViewListeners();
};

}  // namespace host
