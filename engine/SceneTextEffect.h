#pragma once
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextFormat.h"

namespace engine {

// One short line of text over the play that animates itself away and then
// leaves its container. The line is drawn once into a bitmap kept by its
// text, so repeated popups cost one drawing.
class SceneTextEffect : public rt::Sprite {
public:
    static constexpr int FADE = 1;
    static constexpr int ZOOMIN = 16;
    static constexpr int FLOAT = 256;
    static constexpr int ZOOMOUT = 4096;
    static constexpr int SLIDERIGHT = 65536;
    static constexpr const char* COMPLETED_EVENT = "onComplete";
    static constexpr double DEFAULT_DURATION = 3000;

    SceneTextEffect(std::string text = "", int effects = 0, double x = 0, double y = 0,
                    double width = 400, double height = 100, rt::FilterList filters = {},
                    const rt::TextFormat* format = nullptr);
    static std::shared_ptr<SceneTextEffect> create(std::string text = "", int effects = 0,
                                                   double x = 0, double y = 0, double width = 400,
                                                   double height = 100, rt::FilterList filters = {},
                                                   const rt::TextFormat* format = nullptr);
    ~SceneTextEffect() override;

    void run();
    void dispose();

    std::string text;
    int effects = 0;
    double textx = 0, texty = 0;
    double textwidth = 400, textheight = 100;
    double duration = DEFAULT_DURATION;
    rt::TextFormat startFormat;

    int runningAnimations() const { return running_; }
    const std::shared_ptr<rt::BitmapData>& textBitmap() const { return bitmap_; }

    // The text cache of this load (filled by run, never emptied).
    static std::shared_ptr<rt::BitmapData> cachedBitmap(const std::string& text);

private:
    int running_ = 0;
    std::shared_ptr<rt::BitmapData> bitmap_;
    void animationEnded();
    void finish();
};

using SceneTextEffectPtr = std::shared_ptr<SceneTextEffect>;

}  // namespace engine
