#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tools {

struct CatalogEntry {
    uint32_t codepoint = 0;
    uint32_t tint = 0;  // 0: none
    bool pale = false;  // washed toward white (snowy creatures)
    int size = 1;       // index into kSizeClasses
    std::string habit;  // "", "flies", "swims" or "hangs"
};

// Real-world size classes, smallest first.
inline constexpr const char* kSizeClasses[] = {"tiny", "small", "hand", "medium", "large", "big"};
inline constexpr int kSizeClassCount = 6;

// One row of the level order: the scene and how this visit is played.
struct LevelDesign {
    std::string scene;
    int count = 9;  // items asked for in the main round
    bool challenge = false, colour = false, bonus = true;
};

struct ItemDesign {
    std::string name;
    std::string type = "normal";  // normal, always, feature, ghost, layer, display
    bool back = false;
    bool multi = false;
    std::string points;
    std::string displayAs;  // picture name shown in the find list instead
};

struct SceneDesign {
    std::string id, title, kind = "indoor", frame = "leaves";
    uint32_t sky[2] = {0x9cc8ee, 0xf4e6c8}, wall[2] = {0x6a4a3a, 0x3a2a20},
             floor[2] = {0x6b4a2a, 0x3a2616};
    uint32_t ambient = 0xfff0d8, light = 0xffe6a8;
    double horizon = 0.6;
    bool night = false;
    bool table = false;  // indoors: a table in the middle of the room
    std::vector<uint32_t> decor, clutter, cover;
    std::vector<ItemDesign> items;
};

// The compact text sources of the game's content: an emoji catalogue of
// item names and one section per scene.
class ContentSource {
public:
    bool read(const std::string& path, std::string& error);
    const std::map<std::string, CatalogEntry>& catalog() const { return catalog_; }
    const std::vector<SceneDesign>& scenes() const { return scenes_; }
    const std::vector<LevelDesign>& levels() const { return levels_; }

private:
    std::map<std::string, CatalogEntry> catalog_;
    std::vector<SceneDesign> scenes_;
    std::vector<LevelDesign> levels_;
};

std::string trim(const std::string& s);

}  // namespace tools
