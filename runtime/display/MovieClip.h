#pragma once
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace rt {

// One frame of a clip: the children it shows, or a picture.
struct MovieClipFrame {
    std::vector<DisplayObjectPtr> children;
    std::shared_ptr<BitmapData> bitmap;
    std::string label;
};

// A sprite with frames, numbered from 1. A playing clip advances one frame
// per loop frame and wraps at the end.
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;
    static std::shared_ptr<MovieClip> create() { return std::make_shared<MovieClip>(); }

    void setFrames(std::vector<MovieClipFrame> frames);
    void addFrame(MovieClipFrame frame);
    int currentFrame() const { return current_; }
    int totalFrames() const { return int(frames_.size()); }
    const std::vector<MovieClipFrame>& frames() const { return frames_; }
    std::string currentLabel() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();
    // Moves a playing clip one frame on (the loop calls this once a frame).
    void advance();

private:
    std::vector<MovieClipFrame> frames_;
    int current_ = 1;
    bool playing_ = false;
    std::vector<DisplayObjectPtr> shown_;
    std::shared_ptr<Bitmap> frameBitmap_;
    void show(int frame);
    int frameOf(const std::string& label) const;
    void setPlaying(bool p);
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
