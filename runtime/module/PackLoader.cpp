/*
 * Reads a pack from disk a slice per loop turn and parses it once the last slice is in. load()
 * picks the path and posts step(), which appends to data_, reports progress and posts itself again
 * until the file ends. Each posted step carries the generation it was started under; close()
 * raises that number, so steps still queued from an earlier load return without effect.
 */
#include "runtime/module/PackLoader.h"

#include <algorithm>
#include <fstream>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"

namespace rt {
namespace {
std::size_t g_chunk = 4u << 20;
}

std::shared_ptr<PackLoader> PackLoader::create() {
    return std::shared_ptr<PackLoader>(new PackLoader());
}

// One setting for all loaders. Zero becomes 1, since a step asking for no bytes would never
// advance.
void PackLoader::setChunkSize(std::size_t bytes) { g_chunk = bytes > 0 ? bytes : 1; }

void PackLoader::close() {
    ++generation_;
    loading_ = false;
    in_.reset();
    // Given back now, not when the loader goes: the pictures decoded next
    // can take its memory.
    Bytes().swap(data_);
}

void PackLoader::failWith(const std::string& text) {
    logError(text);
    // Closed before the event goes out, so a listener can call load() from its handler without
    // that new load being torn down afterwards.
    close();
    TextEvent e(EventType::IO_ERROR, text);
    dispatchEvent(e);
}

void PackLoader::load(const std::string& name) {
    close();
    pack_.reset();
    loaded_ = total_ = 0;
    loading_ = true;
    const std::uint64_t gen = generation_;
    std::weak_ptr<PackLoader> self = weak_from_this();
    std::filesystem::path p(name);
    if (p.is_absolute()) {
        path_ = p;
    } else if (auto r = Files::resolve(Files::Dir::Application, name)) {
        path_ = *r;
    } else {
        path_ = name;
        Loop::instance().later([self, gen, name] {
            auto s = self.lock();
            if (s && s->generation_ == gen)
                s->failWith("cannot load pack '" + name + "': refused name");
        });
        return;
    }
    Loop::instance().later([self, gen] {
        if (auto s = self.lock()) s->step(gen);
    });
}

void PackLoader::step(std::uint64_t gen) {
    if (gen != generation_ || !loading_) return;
    if (!in_) {
        in_ = std::make_shared<std::ifstream>(path_, std::ios::binary | std::ios::ate);
        if (!*in_) return failWith("cannot load pack " + path_.string() + ": cannot open the file");
        total_ = static_cast<double>(in_->tellg());
        in_->seekg(0);
        data_.reserve(static_cast<std::size_t>(total_));
    }
    // No more than the file holds: a chunk past its end would be zeroed and
    // paged in for nothing.
    const std::size_t left =
        total_ > double(data_.size()) ? static_cast<std::size_t>(total_) - data_.size() : g_chunk;
    // With 4 MiB chunks a 10 MiB file comes in as 4, 4 and 2 MiB.
    const std::size_t want = std::min(g_chunk, left);
    const std::size_t old = data_.size();
    data_.resize(old + want);
    in_->read(reinterpret_cast<char*>(data_.data() + old), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(in_->gcount());
    data_.resize(old + got);
    if (in_->bad()) return failWith("cannot load pack " + path_.string() + ": read error");
    loaded_ = static_cast<double>(data_.size());
    // A read that stops exactly at the end sets no eof, so the count decides; eof covers a file
    // that shrank after it was measured.
    const bool done = in_->eof() || loaded_ >= total_;
    {
        ProgressEvent e(EventType::PROGRESS, loaded_, total_);
        dispatchEvent(e);
    }
    if (gen != generation_) return;  // a listener closed or restarted us
    if (!done) {
        std::weak_ptr<PackLoader> self = weak_from_this();
        Loop::instance().later([self, gen] {
            if (auto s = self.lock()) s->step(gen);
        });
        return;
    }
    std::string why;
    auto pack = Pack::parse(data_, &why);
    if (!pack) return failWith("cannot load pack " + path_.string() + ": " + why);
    pack_ = std::move(pack);
    // Closed after pack_ is set and before the event, so a listener finds pack() filled and
    // loading() false.
    close();
    Event e(EventType::COMPLETE);
    dispatchEvent(e);
}

}  // namespace rt
