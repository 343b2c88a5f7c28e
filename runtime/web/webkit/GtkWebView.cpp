/*
 * Shows web pages in WebKitGTK widgets and turns their loads and navigations into runtime events.
 * install() starts GTK once and sets the factory; each view adds itself to g_views, and a loop
 * hook runs pumpTurn(), which drains GLib so that WebKit's signals reach GtkWebViewSignals and,
 * through it, the view's private methods. Load results go through emitLater() and so arrive on a
 * later turn, while a navigation is offered at once because WebKit's policy callback needs the
 * answer. The globals have no locks, so all of this belongs on the thread that turns the loop.
 */
#include "runtime/web/webkit/GtkWebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/app/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Scope.h"
#include "runtime/os/LinkOpener.h"

namespace rt {

namespace {

// g_tried keeps GTK from being started a second time, even after a failure; g_available then stays
// false, and later install() calls just return it.
bool g_tried = false, g_available = false;
WebKitWebContext* g_context = nullptr;
// Raw pointers to the live views: the constructor adds one and the destructor removes it.
std::vector<GtkWebView*> g_views;
// On a manual clock a turn waits this long at most for one pending load.
constexpr double kLoadWaitMs = 10000;
// How long a finished load waits for its page's title.
constexpr double kTitleWaitMs = 250;

std::string schemeOf(const std::string& uri) {
    const auto colon = uri.find(':');
    if (colon == std::string::npos) return "";
    std::string s = uri.substr(0, colon);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool followable(const std::string& uri) {
    const std::string s = schemeOf(uri);
    return s == "http" || s == "https";
}

double nowMs() { return double(g_get_monotonic_time()) / 1000.0; }

// Runs whatever GLib has ready without blocking. The limit of 500 keeps a source that is ready
// again at once from holding the turn forever.
void drainGlib() {
    for (int i = 0; i < 500 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

// Once per loop turn. A scripted run on a manual clock races ahead of the
// wall clock, so there a turn waits for a pending load to settle; each load
// is waited for this way at most kLoadWaitMs in all.
void pumpTurn() {
    drainGlib();
    for (GtkWebView* v : std::vector<GtkWebView*>(g_views)) {
        v->checkPendingComplete();
        v->follow();
    }
    if (!Loop::instance().manualClock()) return;
    // True while some view is loading and has wait left. A view past kLoadWaitMs no longer holds
    // up the turn, but its load goes on and can still report later.
    auto waiting = [] {
        return std::any_of(g_views.begin(), g_views.end(), [](GtkWebView* v) {
            return v->loading() && v->waitedMs() < kLoadWaitMs;
        });
    };
    double last = nowMs();
    while (waiting()) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
        // A page that stays without a title gives no signal when its title wait runs out, so the
        // wait has to be checked here.
        for (GtkWebView* v : std::vector<GtkWebView*>(g_views)) v->checkPendingComplete();
        const double now = nowMs();
        // The time just spent is charged to the loading views and adds up over turns: 4000 ms
        // waited in one turn leaves 6000 for the next.
        for (GtkWebView* v : g_views)
            if (v->loading()) v->addWaited(now - last);
        last = now;
    }
}

LoopHook& pumpHook() {
    static LoopHook hook(Loop::Phase::Input, pumpTurn);
    return hook;
}

}  // namespace

// Keeps the GTK and WebKit types out of the header. Both widget pointers stay null when GTK is not
// running, which is why the methods test them.
struct GtkWebView::Native {
    GtkWidget* window = nullptr;  // a borderless window, or one kept off the screen
    ::WebKitWebView* view = nullptr;
    // paintInto() empties this before it asks for a picture and snapshotDone() fills it, so a
    // non-null value means the picture has come.
    std::shared_ptr<BitmapData> snapshot;
    // The geometry last given to GTK. place() uses sizes of at least 1, so the -1 here makes its
    // first call set the size.
    int placedX = INT32_MIN, placedY = INT32_MIN, placedW = -1, placedH = -1;
};

// Callbacks in the form GObject expects. Their data is the raw view pointer, except in
// snapshotDone(), so the handlers must be disconnected before the view goes.
struct GtkWebViewSignals {
    static void titleChanged(GObject*, GParamSpec*, gpointer data) {
        static_cast<GtkWebView*>(data)->checkPendingComplete();
    }
    static void loadChanged(::WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<GtkWebView*>(data);
        if (event == WEBKIT_LOAD_STARTED) self->loadStarted();
        if (event == WEBKIT_LOAD_FINISHED) self->loadFinished();
    }
    static gboolean loadFailed(::WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                               gpointer data) {
        auto* self = static_cast<GtkWebView*>(data);
        // A load given up for the next one, or stopped by a navigation we refused, is no failure.
        if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR,
                            WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
            return TRUE;
        self->loadFailed(error && error->message ? error->message : "load failed");
        return TRUE;  // no built-in error page
    }
    static gboolean decidePolicy(::WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        // FALSE leaves responses to WebKit's default handling. The cast below is valid only for
        // the navigation and new-window types.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        auto* self = static_cast<GtkWebView*>(data);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const std::string uri = raw ? raw : "";
        const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
        // What the page asks for itself; the view's own loads and the
        // page's frames load as they are (http and https only).
        const bool asked = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                           kind != WEBKIT_NAVIGATION_TYPE_OTHER ||
                           webkit_navigation_action_is_user_gesture(action);
        // A tapped link goes through offer(), while an https load begun by loadURL() comes as
        // OTHER without a gesture and passes on its scheme alone. New windows are offered too, so
        // listeners hear of them although none is opened.
        bool follow = asked ? self->offer(uri) : followable(uri) || uri == "about:blank";
        // A page never opens windows of its own.
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) follow = false;
        if (follow) {
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }
    // Owns the weak pointer made by paintInto() and deletes it on every path. The view may be
    // gone, or may have stopped waiting, by the time this runs.
    static void snapshotDone(GObject* source, GAsyncResult* result, gpointer data) {
        auto* weak = static_cast<std::weak_ptr<GtkWebView>*>(data);
        GError* error = nullptr;
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (error) g_error_free(error);
        auto self = weak->lock();
        delete weak;
        if (!surface) return;
        if (self && self->n_) {
            cairo_surface_flush(surface);
            const int w = cairo_image_surface_get_width(surface),
                      h = cairo_image_surface_get_height(surface),
                      stride = cairo_image_surface_get_stride(surface);
            const unsigned char* px = cairo_image_surface_get_data(surface);
            if (w > 0 && h > 0 && px) {
                // Cairo's ARGB32 is premultiplied 0xAARRGGBB, as a frame's pixels are.
                auto bitmap = BitmapData::create(w, h, true, 0);
                // Copied row by row because Cairo's stride is in bytes and can be wider than w *
                // 4, while the bitmap's rows are packed.
                for (int y = 0; y < h; ++y)
                    std::memcpy(bitmap->pixels() + std::size_t(y) * std::size_t(w),
                                px + std::size_t(y) * std::size_t(stride), std::size_t(w) * 4);
                bitmap->touch();
                self->n_->snapshot = bitmap;
            }
        }
        cairo_surface_destroy(surface);
    }
};

bool GtkWebView::install() {
    if (!g_tried) {
        g_tried = true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // An empty variable counts as unset. g_tried is already true here, so a display that is
        // set later in the process is not noticed.
        if (!(x11 && *x11) && !(wayland && *wayland)) return false;
        // Number texts must not follow the user's locale.
        gtk_disable_setlocale();
        // Reports a missing display through its result, where gtk_init() would end the process.
        if (!gtk_init_check(nullptr, nullptr)) {
            logWarn("web view: no display for GTK; pages are not shown");
            return false;
        }
        g_context = webkit_web_context_new_ephemeral();
        // The sandbox must be switched on before the context starts its first web process.
        webkit_web_context_set_sandbox_enabled(g_context, TRUE);
        webkit_web_context_set_cache_model(g_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        g_available = true;
    }
    // Every call puts the factory back (a reset of the services removes it).
    if (g_available)
        WebView::setFactory(
            [] { return std::static_pointer_cast<WebView>(std::make_shared<GtkWebView>()); });
    return g_available;
}

bool GtkWebView::available() { return g_available; }

// fn is called up to three times a pass, so it should be cheap and free of side effects. The limit
// is tested only between turns, so one long turn can overrun it.
bool GtkWebView::pumpUntil(const std::function<bool()>& fn, double limitMs) {
    const double start = nowMs();
    while (!fn()) {
        if (nowMs() - start > limitMs) return false;
        Loop::instance().turn();
        if (!fn()) drainGlib();
        if (!fn()) g_usleep(1000);
    }
    return true;
}

// Without GTK the object is still registered but has no widgets; loadURL() then returns at once
// and attach() only keeps its state.
GtkWebView::GtkWebView() : n_(std::make_unique<Native>()) {
    g_views.push_back(this);
    {
        ScopeGuard outside(0);
        pumpHook().ensure();
    }
    if (!g_available) return;
    Application* app = Application::current();
    // Fixed for the life of the view: it picks the kind of window here and later decides between
    // place() and paintInto().
    onScreen_ = app && !app->headless();
    n_->view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(g_context));
    // A new widget's reference is floating; sinking it makes this view an owner, so the widget
    // outlives its container until the destructor's idle callback gives the reference back.
    g_object_ref_sink(n_->view);
    n_->window = onScreen_ ? gtk_window_new(GTK_WINDOW_POPUP) : gtk_offscreen_window_new();
    gtk_window_set_decorated(GTK_WINDOW(n_->window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(n_->window), 600, 1024);
    gtk_container_add(GTK_CONTAINER(n_->window), GTK_WIDGET(n_->view));
    gtk_widget_show(GTK_WIDGET(n_->view));
    // Off the screen the window is realised now, so pages load and draw while hidden.
    if (!onScreen_) gtk_widget_show(n_->window);
    g_signal_connect(n_->view, "load-changed", G_CALLBACK(GtkWebViewSignals::loadChanged), this);
    g_signal_connect(n_->view, "notify::title", G_CALLBACK(GtkWebViewSignals::titleChanged), this);
    g_signal_connect(n_->view, "load-failed", G_CALLBACK(GtkWebViewSignals::loadFailed), this);
    g_signal_connect(n_->view, "decide-policy", G_CALLBACK(GtkWebViewSignals::decidePolicy), this);
}

GtkWebView::~GtkWebView() {
    std::erase(g_views, this);
    if (!n_) return;
    if (n_->view) {
        // Disconnected before the stop, since stopping a load can emit signals whose handlers
        // would use a view that is being destroyed.
        g_signal_handlers_disconnect_by_data(n_->view, this);
        webkit_web_view_stop_loading(n_->view);
    }
    // GTK lets go of the widgets on its own next turn, outside any of their signals.
    GtkWidget* window = n_->window;
    ::WebKitWebView* view = n_->view;
    // The idle callback runs after this object is gone, so it gets the two pointers in a heap
    // array of its own, which it deletes on its single run.
    if (window || view)
        g_idle_add(
            +[](gpointer data) -> gboolean {
                auto** pair = static_cast<void**>(data);
                if (pair[0]) gtk_widget_destroy(GTK_WIDGET(pair[0]));
                if (pair[1]) g_object_unref(pair[1]);
                delete[] pair;
                return G_SOURCE_REMOVE;
            },
            new void* [2] { window, view });
}

// Holds only a weak reference, so a queued event does not keep the view alive, and fn is dropped
// if the view has been destroyed or disposed by its turn.
void GtkWebView::emitLater(std::function<void(GtkWebView&)> fn) {
    std::weak_ptr<GtkWebView> self = weak_from_this();
    ScopeGuard outside(0);
    Loop::instance().later([self, fn = std::move(fn)] {
        if (auto s = self.lock(); s && !s->disposed_) fn(*s);
    });
}

void GtkWebView::loadURL(const std::string& url) {
    if (disposed_) return;
    if (!n_->view) return;
    const std::string scheme = schemeOf(url);
    // Another scheme, or none as in "example.com", is answered with an error event and leaves a
    // load already under way untouched.
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        emitLater([url](GtkWebView& v) {
            TextEvent e(EventType::ERROR, "not a web address: " + url);
            v.dispatchEvent(e);
        });
        return;
    }
    // Set before WebKit signals anything, so a manual-clock turn waits for the load from this call
    // on, with a full wait of its own.
    loading_ = true;
    failed_ = false;
    waitedMs_ = 0;
    webkit_web_view_load_uri(n_->view, url.c_str());
}

// Runs for navigations inside the page too. Clearing completePending_ means that a page left
// before its title came reports no completion.
void GtkWebView::loadStarted() {
    loading_ = true;
    failed_ = false;
    completePending_ = false;
}

void GtkWebView::loadFinished() {
    loading_ = false;
    // WebKit signals the end of a failed load as well; its error is already queued, so no
    // completion may follow.
    if (failed_) return;
    // A server's error page is a failed load for the program.
    WebKitWebResource* main = webkit_web_view_get_main_resource(n_->view);
    WebKitURIResponse* response = main ? webkit_web_resource_get_response(main) : nullptr;
    // With no response to ask, the status is 0 and the load passes as a success; 404 becomes "the
    // server answered 404".
    const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
    if (status >= 400) {
        failed_ = true;
        const std::string text = "the server answered " + std::to_string(status);
        emitLater([text](GtkWebView& v) {
            TextEvent e(EventType::ERROR, text);
            v.dispatchEvent(e);
        });
        return;
    }
    // The page's title can come just after the load: the completion waits a moment for it.
    if (title().empty()) {
        // The view counts as loading again, so a manual-clock turn goes on waiting until the title
        // comes or its time runs out.
        completePending_ = true;
        loading_ = true;
        titleWaitStart_ = nowMs();
        return;
    }
    emitComplete();
}

void GtkWebView::emitComplete() {
    completePending_ = false;
    loading_ = false;
    emitLater([](GtkWebView& v) {
        Event e(EventType::COMPLETE);
        v.dispatchEvent(e);
    });
}

// Called by the title signal and by the pump; emitComplete() clears the flag, so only the first to
// find the wait over reports. A page with no title completes at the first check after more than
// 250 ms.
void GtkWebView::checkPendingComplete() {
    if (completePending_ && (!title().empty() || nowMs() - titleWaitStart_ > kTitleWaitMs))
        emitComplete();
}

void GtkWebView::loadFailed(const std::string& message) {
    failed_ = true;
    loading_ = false;
    emitLater([message](GtkWebView& v) {
        TextEvent e(EventType::ERROR, message);
        v.dispatchEvent(e);
    });
}

bool GtkWebView::offer(const std::string& uri) {
    if (disposed_) return false;
    // A listener may drop the last reference to the view while the event is being sent; this one
    // keeps it alive until the method returns.
    auto keep = shared_from_this();
    LocationChangeEvent e(uri);
    {
        ScopeGuard outside(0);
        if (!dispatchEvent(e)) return false;  // a listener took it
    }
    if (followable(uri)) return true;
    // Never followed here: the system opener decides what it accepts.
    LinkOpener::open(uri);
    return false;
}

void GtkWebView::attach(const Viewport& viewport) {
    if (disposed_) return;
    viewport_ = viewport;
    attached_ = true;
    if (!n_->window) return;
    place();  // shows it over the game's window
}

// Off the screen the window stays shown, because the hidden page has to go on loading and drawing.
void GtkWebView::detach() {
    attached_ = false;
    if (n_ && n_->window && onScreen_) gtk_widget_hide(n_->window);
}

// The widgets stay until the destructor, so location() and title() can still be asked. Setting
// disposed_ also drops the events still queued by emitLater().
void GtkWebView::dispose() {
    if (disposed_) return;
    detach();
    disposed_ = true;
    loading_ = false;
    if (n_->view) {
        g_signal_handlers_disconnect_by_data(n_->view, this);
        webkit_web_view_stop_loading(n_->view);
    }
}

std::string GtkWebView::location() const {
    const char* uri = n_->view ? webkit_web_view_get_uri(n_->view) : nullptr;
    return uri ? uri : "";
}

std::string GtkWebView::title() const {
    const char* t = n_->view ? webkit_web_view_get_title(n_->view) : nullptr;
    return t ? t : "";
}

void GtkWebView::follow() {
    if (attached_ && onScreen_) place();
}

// Keeps the view's window over the stage rectangle, wherever the game's window is.
void GtkWebView::place() {
    if (!n_->window) return;
    // In stage coordinates at first; on the screen it is replaced by the screen rectangle. Off the
    // screen only its size is used and the position stays 0, 0.
    Rectangle target(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    int x = 0, y = 0;
    if (onScreen_) {
        Application* app = Application::current();
        auto screen = app ? app->stageToScreen(target) : std::nullopt;
        // The game's window is away: so is the page, until it comes back.
        if (!screen) {
            if (gtk_widget_get_visible(n_->window)) gtk_widget_hide(n_->window);
            return;
        }
        if (attached_ && !gtk_widget_get_visible(n_->window)) gtk_widget_show(n_->window);
        target = *screen;
        x = int(std::lround(target.x));
        y = int(std::lround(target.y));
    }
    // GTK windows are at least one pixel each way, so a width of 0.3, which rounds to 0, becomes
    // 1.
    const int w = std::max(1, int(std::lround(target.width)));
    const int h = std::max(1, int(std::lround(target.height)));
    // This runs on every turn for a view on the screen, so GTK is called only when something has
    // changed.
    if (x != n_->placedX || y != n_->placedY) gtk_window_move(GTK_WINDOW(n_->window), x, y);
    if (w != n_->placedW || h != n_->placedH) {
        gtk_widget_set_size_request(GTK_WIDGET(n_->view), w, h);
        gtk_window_resize(GTK_WINDOW(n_->window), w, h);
    }
    n_->placedX = x;
    n_->placedY = y;
    n_->placedW = w;
    n_->placedH = h;
}

bool GtkWebView::paintInto(BitmapData& frame, const Matrix& stageToFrame) {
    if (!attached_ || !n_->view || onScreen_) return false;
    // A fresh picture of the page, waited for within a limit.
    auto* weak = new std::weak_ptr<GtkWebView>(weak_from_this());
    // Emptied first, or the loop below would take the previous picture for the new one.
    n_->snapshot.reset();
    webkit_web_view_get_snapshot(n_->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 GtkWebViewSignals::snapshotDone, weak);
    const double start = nowMs();
    // Pumps GLib alone, so no runtime turn runs inside a paint. A snapshot that fails leaves the
    // pointer null and ends at the 5000 ms limit.
    while (!n_->snapshot && nowMs() - start < 5000) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    if (!n_->snapshot) return false;
    const Rectangle r =
        stageToFrame.transformRect({viewport_.x, viewport_.y, viewport_.width, viewport_.height});
    Matrix m;
    // Maps the picture's real size to the target: one 1200 pixels wide for a 600-wide rectangle is
    // halved. The scale comes before the move, so that the offset is not scaled as well.
    m.scale(r.width / n_->snapshot->width(), r.height / n_->snapshot->height());
    m.translate(r.x, r.y);
    frame.draw(*n_->snapshot, m);
    return true;
}

}  // namespace rt
