#include "host/vtgamewrapper/GameCommand.h"

#include <utility>

#include "host/vtgamewrapper/GameWrapper.h"
#include "host/vtgamewrapper/NameTable.h"

namespace host {

std::optional<GameCommand> gameCommandNamed(const std::string& text) {
    using W = GameWrapper;
    static const std::pair<const char*, GameCommand> table[] = {
        {W::CMD_PAUSE_GAME, GameCommand::PauseGame},
        {W::CMD_RESUME_GAME, GameCommand::ResumeGame},
        {W::CMD_SHOW_MORE_GAMES, GameCommand::ShowMoreGames},
        {W::CMD_GAME_READY, GameCommand::GameReady},
        {W::CMD_QUIT_GAME, GameCommand::QuitGame},
        {W::CMD_RECEIVE_STAT, GameCommand::ReceiveStat},
        {W::CMD_LOG, GameCommand::Log},
        {W::CMD_SHOW_LEADERBOARD, GameCommand::ShowLeaderboard},
        {W::CMD_CHANGE_PROFILE, GameCommand::ChangeProfile},
        {W::CMD_UNLOCK_ACHIEVEMENT, GameCommand::UnlockAchievement},
        {W::CMD_SHOW_AD, GameCommand::ShowAd},
        {W::CMD_REMOVE_AD, GameCommand::RemoveAd},
        {W::CMD_SHOW_NEXT_AD, GameCommand::ShowNextAd},
        {W::CMD_GET_INSTALLED_APPS, GameCommand::GetInstalledApps},
        {W::CMD_OPEN_APP_PURCHASE_PAGE, GameCommand::OpenAppPurchasePage},
        {W::CMD_CUSTOM_COMMAND, GameCommand::CustomCommand},
    };
    return findNamed(table, text);
}

}  // namespace host
