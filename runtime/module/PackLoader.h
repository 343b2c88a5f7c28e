#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/module/Pack.h"

namespace rt {

// Loads a data module asynchronously: "progress" (ProgressEvent, bytes of
// the total) on each turn while reading, then "complete" with pack() set,
// or "ioError" (TextEvent naming the file and the fault). Nothing is ever
// dispatched inside load(). Dropping the loader abandons the load.
class PackLoader : public EventDispatcher, public std::enable_shared_from_this<PackLoader> {
public:
    static std::shared_ptr<PackLoader> create();

    // A name relative to the application directory ("game/menuEmbed.pack"),
    // or an absolute path (an updated copy in the storage directory).
    void load(const std::string& name);
    void close();

    bool loading() const { return loading_; }
    const std::optional<Pack>& pack() const { return pack_; }
    double bytesLoaded() const { return loaded_; }
    double bytesTotal() const { return total_; }
    const std::filesystem::path& path() const { return path_; }

    // Bytes read per turn; small in tests to see several progress reports.
    static void setChunkSize(std::size_t bytes);

private:
    PackLoader() = default;
    void step(std::uint64_t generation);
    void failWith(const std::string& text);

    std::filesystem::path path_;
    std::shared_ptr<std::ifstream> in_;
    Bytes data_;
    std::optional<Pack> pack_;
    double loaded_ = 0, total_ = 0;
    bool loading_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace rt
