#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// The keys of the descriptor's settings, each a description text whose
// language code is the key.
namespace SettingKey {
inline constexpr const char* DBG = "dbg";
inline constexpr const char* RAT = "rat";
inline constexpr const char* KIK = "kik";
inline constexpr const char* KIS = "kis";
inline constexpr const char* KOK = "kok";
inline constexpr const char* TPA = "tpa";
inline constexpr const char* CPM = "cpm";
inline constexpr const char* APB = "apb";
inline constexpr const char* PCM = "pcm";
inline constexpr const char* PCS = "pcs";
inline constexpr const char* VAR = "var";
inline constexpr const char* GSA = "gsa";
inline constexpr const char* GAS = "gas";
inline constexpr const char* PHT = "pht";
inline constexpr const char* PHS = "phs";
inline constexpr const char* GIF = "gif";
inline constexpr const char* CTX = "ctx";
inline constexpr const char* GOV = "gov";
inline constexpr const char* WID = "wid";
inline constexpr const char* HEI = "hei";
inline constexpr const char* LOC = "loc";
inline constexpr const char* DEV = "dev";
inline constexpr const char* TAP = "tap";
inline constexpr const char* STG = "stg";
inline constexpr const char* ADM = "adm";
inline constexpr const char* FLR = "flr";
inline constexpr const char* LDB = "ldb";
inline constexpr const char* QUA = "qua";
inline constexpr const char* SPL = "spl";
inline constexpr const char* MOD = "mod";
inline constexpr const char* ZAP = "zap";
inline constexpr const char* CBI = "cbi";
inline constexpr const char* CBS = "cbs";
inline constexpr const char* ADB = "adb";
inline constexpr const char* AGC = "agc";
inline constexpr const char* GSV = "gsv";
inline constexpr const char* GOG = "gog";
inline constexpr const char* NOT = "not";
inline constexpr const char* NOD = "nod";
inline constexpr const char* GRA = "gra";
inline constexpr const char* COX = "cox";
inline constexpr const char* COY = "coy";
inline constexpr const char* OVR = "ovr";
inline constexpr const char* PCO = "pco";
inline constexpr const char* BGC = "bgc";
inline constexpr const char* ALN = "aln";
inline constexpr const char* ADS = "ads";
// The launcher's name that shows the device id field.
inline constexpr const char* DEVICE_ID_CODE_WORD = "deviceIdCodeWord";

// Base addresses of the outside servers and store pages. Each build sets
// the ones it uses; an empty or missing one means "no such server".
inline constexpr const char* GAME_DATA_SERVER = "gameDataServer";
inline constexpr const char* MORE_GAMES_SERVER = "moreGamesServer";
inline constexpr const char* MAKER_WEB_SERVER = "makerWebServer";
inline constexpr const char* AMAZON_STORE_HOST = "amazonStoreHost";
inline constexpr const char* GOOGLE_PLAY_HOST = "googlePlayHost";
inline constexpr const char* OPERA_STORE_HOST = "operaStoreHost";
inline constexpr const char* SYNAPSY_DOWNLOAD_HOST = "synapsyDownloadHost";
}  // namespace SettingKey

// The values of the stage-scaling setting "stg".
namespace StageScale {
inline constexpr const char* NO_SCALE = "noScale";
inline constexpr const char* NO_SCALE_FORCED = "noScaleForced";
inline constexpr const char* NO_SCALE_BOTTOM_ALIGN = "noScaleBottomAlign";
inline constexpr const char* EXACT = "exact";
inline constexpr const char* EXACT_FIT = "exactFit";
}  // namespace StageScale

// The host's settings, read once from the application descriptor.
class ALSettings {
public:
    ALSettings() = delete;

    // Reads the descriptor's text. False (and a logged error) when it is not
    // XML; the settings are then empty and every reader takes its default.
    static bool loadXML(std::string_view descriptorText);
    // Forgets everything read (tests and a fresh start).
    static void reset();

    static std::optional<std::string> getSetting(const std::string& key);
    static std::optional<std::string> getSubSetting(const std::string& key,
                                                    const std::string& name);

    // The descriptor's application id and initial render mode ("" when absent).
    static const std::string& applicationId();
    static const std::string& renderMode();

    // The value forms the readers use.
    // Exactly "true".
    static bool isTrue(const std::string& key);
    // A number text as a 64-bit real; NaN when absent or not a number.
    static double getNumber(const std::string& key);
    // The leading integer, decimal or hexadecimal after "0x"; 0 without one.
    static std::uint32_t getColor(const std::string& key);
    static std::uint32_t parseColor(std::string_view text);
    // "x,y"; nothing when absent.
    static std::optional<std::pair<double, double>> getPosition(const std::string& key);

    using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Pieces split at `pairSeparator`, each "name,value[,...]": the value is
    // the text between the first and second ",", nothing without a ",".
    static Pairs splitPairs(std::string_view text, char pairSeparator);
};

}  // namespace host
