/*
 * Reaches the device-tools extension through one shared context and makes a device id that also
 * works without it. The raw id comes from the extension, else from a network interface, else from
 * a stored file, else from random numbers that are then stored; two checksums of it form the id
 * given out. Most calls go through guardedCall, which logs a failure and returns nothing.
 */
#include "host/wrappertools/WrapperTools.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <random>

#include "host/wrappertools/Adler.h"
#include "host/wrappertools/CRC32.h"
#include "host/wrappertools/PackageInfo.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/files/Files.h"
#include "runtime/os/NetworkInterfaces.h"

namespace host {

namespace {

struct Bridge {
    bool made = false;
    std::shared_ptr<rt::ExtensionContext> context;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

std::shared_ptr<rt::ExtensionContext> context() {
    Bridge& b = bridge();
    if (!b.made) {
        // Set first, so a context that could not be made is not tried again on each call.
        b.made = true;
        b.context = rt::ExtensionRegistry::createContext(WrapperTools::EXTENSION_ID,
                                                         WrapperTools::CONTEXT_TYPE);
    }
    return b.context;
}

// A call whose failure is swallowed; nothing without the extension.
std::optional<rt::Value> guardedCall(const char* name, const rt::ValueList& args = {}) {
    auto c = context();
    if (!c) return std::nullopt;
    try {
        return c->call(name, args);
    } catch (const std::exception& e) {
        rt::trace(std::string("host: device tools call ") + name + " failed: " + e.what());
    } catch (...) {
        rt::trace(std::string("host: device tools call ") + name + " failed");
    }
    return std::nullopt;
}

std::string hex8(std::uint32_t v) {
    // Eight digits and the closing zero byte; the padding keeps the device id at a fixed length.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

constexpr std::size_t MIN_GENERATED_LENGTH = 128;
constexpr std::size_t MIN_STORED_LENGTH = 3;
constexpr std::size_t MIN_PACKAGE_ROW = 10;

}  // namespace

std::string WrapperTools::deviceIdFromRaw(const std::string& rawId) {
    return hex8(CRC32::compute(rawId.data(), rawId.size())) + "-" +
           hex8(Adler::compute(rawId.data(), rawId.size()));
}

std::string WrapperTools::getDeviceID() {
    std::string raw;
    auto answer = guardedCall("getAndroidID");
    // A missing extension, a failed call, an answer that is not text and an empty text all lead to
    // the fallback.
    if (answer && answer->isText() && !answer->text().empty()) {
        raw = answer->text();
    } else {
        raw = getUniqueID();
    }
    return deviceIdFromRaw(raw);
}

std::string WrapperTools::getUniqueID() {
    // The loopback has no parent and is up everywhere: taking it would give
    // every machine the same id.
    for (const auto& itf : rt::NetworkInterfaces::list()) {
        if (itf.active && itf.parent.empty() && !itf.loopback) return itf.hardwareAddress;
    }
    // Reached only when no interface fits. A file shorter than MIN_STORED_LENGTH counts as absent
    // and is replaced below.
    if (auto stored = rt::Files::readFile(rt::Files::Dir::Storage, UNIQUE_ID_FILE)) {
        std::string text(stored->begin(), stored->end());
        if (text.size() >= MIN_STORED_LENGTH) return text;
    }
    std::random_device device;
    std::mt19937_64 engine((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uniform_real_distribution<double> draw(0.0, 4294967296.0);
    std::string raw;
    // Whole pieces are added until the minimum is reached, so the result may be somewhat longer
    // than 128 characters.
    while (raw.size() < MIN_GENERATED_LENGTH) {
        std::string piece = rt::numberToText(draw(engine));
        auto dot = piece.find('.');
        if (dot != std::string::npos) piece[dot] = '-';
        raw += piece;
    }
    if (!rt::Files::writeFile(rt::Files::Dir::Storage, UNIQUE_ID_FILE,
                              rt::Bytes(raw.begin(), raw.end()))) {
        // The new id is still returned, but a later run that gets this far will draw another.
        rt::logError(std::string("host: could not keep the device id in ") + UNIQUE_ID_FILE);
    }
    return raw;
}

void WrapperTools::logDebug(const std::string& tag, const std::string& message) {
    guardedCall("logDebug", {rt::Value(tag), rt::Value(message)});
}

void WrapperTools::launchNabiStore(const std::string& appId) {
    guardedCall("launchNabiStore", {rt::Value(appId)});
}

void WrapperTools::showPocketChangeRewards() { guardedCall("showPocketChangeRewards"); }

void WrapperTools::showPocketChangeShop() { guardedCall("showPocketChangeShop"); }

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() {
    auto c = context();
    if (!c) return std::nullopt;
    std::string rows = c->call("getInstalledPackages", {}).toText();
    std::vector<std::string> ids;
    std::size_t from = 0;
    // Equality is let through so that text ending in a line break gets one last, empty row, which
    // the length test drops.
    while (from <= rows.size()) {
        auto end = rows.find('\n', from);
        // A last row without a line break passes npos as the count, which takes everything left.
        std::string row = rows.substr(from, end == std::string::npos ? end : end - from);
        if (row.size() >= MIN_PACKAGE_ROW) ids.push_back(PackageInfo::parseFromTabbedRow(row).packageId);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return ids;
}

void WrapperTools::reset() { bridge() = Bridge{}; }

}  // namespace host
