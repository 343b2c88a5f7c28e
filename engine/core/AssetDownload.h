#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/module/Pack.h"

namespace engine {

// One download of the asset library's queue. The kinds fetch, decode and
// register; the base only carries the common state and the fetch.
class AssetDownload : public std::enable_shared_from_this<AssetDownload> {
public:
    AssetDownload(std::string name, std::string url) : name(std::move(name)), url(std::move(url)) {}
    virtual ~AssetDownload() = default;

    std::string name;
    std::string url;
    bool error = false;
    std::function<void(AssetDownload&)> onFinish;

    virtual void download() {}
    // A progress report: bytes loaded of the total.
    void progress(double loaded, double total);

    using Fetched = std::function<void(std::optional<rt::Bytes> bytes, const std::string& why)>;
    using Progress = std::function<void(double loaded, double total)>;
    // http(s) addresses go to the network, their progress reported while the
    // answer arrives; a plain relative name is read from the application's
    // folder; anything else is refused. The answer always comes on a later turn.
    static void fetch(const std::string& address, Fetched done, Progress onProgress = {});

protected:
    // The progress reports of this download, for as long as it lives.
    Progress progressReports();

    void finish(bool ok);
};

}  // namespace engine
