#pragma once
#include <optional>
#include <string>

namespace host {

// The commands of the game-to-host protocol, one per text the game sends.
enum class GameCommand {
    PauseGame,
    ResumeGame,
    ShowMoreGames,
    GameReady,
    QuitGame,
    ReceiveStat,
    Log,
    ShowLeaderboard,
    ChangeProfile,
    UnlockAchievement,
    ShowAd,
    RemoveAd,
    ShowNextAd,
    GetInstalledApps,
    OpenAppPurchasePage,
    CustomCommand,
};

// The command a text names; nothing for a text the protocol does not have.
std::optional<GameCommand> gameCommandNamed(const std::string& text);

}  // namespace host
