#pragma once
#include <string>
#include <vector>

namespace rt {

// A run script: one command per line, "at MS tap X Y", "at MS key CODE",
// "at MS screenshot FILE", "at MS quit". Times are milliseconds on the loop
// clock from program start; coordinates are stage coordinates; CODE is a
// key code number or a key's name as the window knows it, in any case
// ("escape", "return", "space", "left", "f5", "a"; also "esc", "back",
// "enter", "shift"), giving the code that key gives in a window (Escape
// is the back key). Blank lines and lines starting with "#" are skipped;
// a bad line is reported and skipped.
class Script {
public:
    struct Step {
        enum class Kind { Tap, Key, Screenshot, Quit } kind;
        double at = 0;
        double x = 0, y = 0;
        int key = 0;
        std::string file;
    };

    static bool load(const std::string& path, Script& out);
    static Script parse(const std::string& text, const std::string& source = "script");
    static int keyCode(const std::string& name);  // -1 when unknown
    // The code a window key press gives the stage (0 for keys it ignores).
    static int fromSdlKey(int sdlKeycode);

    const std::vector<Step>& steps() const { return steps_; }
    bool done() const { return next_ >= steps_.size(); }
    // Steps due at or before now, in file order (stable for equal times).
    std::vector<Step> due(double now);

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace rt
