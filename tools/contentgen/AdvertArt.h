#pragma once
#include <filesystem>
#include <string>

namespace tools {

// The host's packaged banner lists ("ads/adverts-<platform>.xml"), the
// pictures they name and the full-screen advert's close button, written
// under `out`. False, with the reason, when a file cannot be written.
bool writeAdverts(const std::filesystem::path& out, const std::string& serifFont,
                  std::string& error);

}  // namespace tools
