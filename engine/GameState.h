#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace engine {

// The game variables: declared names with a kind (every write is converted
// to it) and extra names that hold what was written. Also the save data.
class GameState {
public:
    enum class Kind { Text, Number, Whole, Flag };

    static constexpr const char* SAVE_STORE_PREFIX = "saveState";
    static constexpr const char* SAVE_GAME = "saveGame";
    static constexpr const char* ACTION_SET_VAR = "setVar";
    static constexpr const char* ACTION_TOGGLE_VAR = "toggleVar";
    static constexpr const char* TRUE_TEXT = "true";
    static constexpr const char* FALSE_TEXT = "false";
    static constexpr int SCENE_SLOTS = 100;

    // Registers setVar/toggleVar, sets the start values, reads the game name
    // from the document and the saved progress.
    static void init();
    static void loadPreviousGame();
    // Writes the save data and sends "saveGame" to the external APIs.
    static void saveProgress();

    // None when the name was never written (a declared kind's unwritten
    // value otherwise: NaN for numbers, 0, false).
    static rt::Value getVar(const std::string& name);
    static bool isSet(const std::string& name);
    // The text form: "null" when never written.
    static std::string getText(const std::string& name);
    // NaN when never written.
    static double getNumber(const std::string& name);
    // True only for the exact text "true".
    static bool isTrueText(const std::string& name);

    static void setVar(const std::string& name, const rt::Value& value);
    // A configuration row: held as text, but a declared flag becomes true.
    static void setVarFromDocument(const std::string& name, const std::string& text);
    static void toggleVar(const std::string& name);

    static std::optional<Kind> declaredKind(const std::string& name);
    static rt::Value convert(Kind kind, const rt::Value& value);

    // "saveState" followed by the first space-separated word of gameName.
    static std::string storeName();
    // A new game or continue has set the level in this run; until then a
    // save keeps the stored level and hints.
    static void noteProgressStarted();
    static bool progressStarted();
};

}  // namespace engine
