#pragma once
#include <filesystem>
#include <string>

namespace tools {

// The host's partner pictures: the reward and shop panels (portrait and
// landscape), the Giftiz and Gramble buttons under ASSETS, and the
// pictures and manifest of the reward overlay module under OVERLAY_WORK.
// The same fonts give the same bytes.
bool drawPartnerArt(const std::string& serifFont, const std::filesystem::path& assets,
                    const std::filesystem::path& overlayWork);

}  // namespace tools
