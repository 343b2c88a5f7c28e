// packtool MANIFEST OUT.pack: builds a data module from a text manifest.
//   root <TypeName>
//   <kind>\t<key>\t<file>          kind: bitmap | sound | data
//   clip\t<key>\t<a.png|b.png>[\t<fps>]
// Blank lines and lines starting with '#' are skipped; files are relative
// to the manifest's folder. The same inputs always give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/LocaleFree.h"
#include "runtime/module/Pack.h"

namespace fs = std::filesystem;

namespace {

// Turns a manifest into one pack in a single pass: main checks each line, loads the files it names
// and collects the entries, with the small helpers above it splitting fields and testing file
// signatures. The pack is serialized only after the whole manifest has passed, so a bad line ends
// the run before the output is touched. Problems in a line go through failAt, which gives main its
// exit code.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part is added even when empty, so "a|" gives "a" and "", and main can reject the
    // empty frame name.
    parts.push_back(cur);
    return parts;
}

bool readFile(const fs::path& p, rt::Bytes& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool startsWith(const rt::Bytes& b, std::initializer_list<unsigned char> sig) {
    // The size test comes first because std::equal would otherwise read past the end of a short
    // file.
    if (b.size() < sig.size()) return false;
    return std::equal(sig.begin(), sig.end(), b.begin());
}

bool isPicture(const rt::Bytes& b) {
    return startsWith(b, {0x89, 'P', 'N', 'G'}) || startsWith(b, {0xFF, 0xD8, 0xFF});
}

bool isSound(const rt::Bytes& b) {
    // RIFF also wraps other formats, so the form name at offset 8 must be WAVE; the size test
    // keeps memcmp inside the buffer.
    return (startsWith(b, {'R', 'I', 'F', 'F'}) && b.size() >= 12 &&
            std::memcmp(b.data() + 8, "WAVE", 4) == 0) ||
           startsWith(b, {'O', 'g', 'g', 'S'});
}

// Returns the exit code, so a caller can report and stop in one statement.
int failAt(const std::string& manifest, int line, const std::string& why) {
    std::cerr << "packtool: " << manifest << ":" << line << ": " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: packtool MANIFEST OUT.pack\n";
        return 2;
    }
    const std::string manifest = argv[1];
    std::ifstream in(manifest);
    if (!in) {
        std::cerr << "packtool: cannot read " << manifest << "\n";
        return 1;
    }
    // Empty when the manifest is given as a bare file name; files then resolve against the current
    // folder.
    const fs::path base = fs::path(manifest).parent_path();
    auto resolve = [&](const std::string& f) {
        return fs::path(f).is_absolute() ? fs::path(f) : base / f;
    };

    std::string rootType;
    std::vector<rt::PackEntry> entries;
    std::set<std::string> keys;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Manifests with CRLF line ends would otherwise carry the '\r' into the last field,
        // usually the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (rootType.empty()) {
            // "root " alone is 5 characters and is refused; "root X" is 6 and passes.
            if (line.rfind("root ", 0) != 0 || line.size() <= 5)
                return failAt(manifest, number, "the first line must be 'root <TypeName>'");
            rootType = line.substr(5);
            continue;
        }
        auto fields = split(line, '\t');
        if (fields.size() < 3) return failAt(manifest, number, "expected <kind>\\t<key>\\t<file>");
        auto kind = rt::assetKindFromName(fields[0]);
        if (!kind) return failAt(manifest, number, "unknown kind '" + fields[0] + "'");
        const std::string& key = fields[1];
        if (key.empty()) return failAt(manifest, number, "empty key");
        // One set serves all kinds, so a bitmap and a sound cannot share a key either.
        if (!keys.insert(key).second)
            return failAt(manifest, number, "duplicate key '" + key + "'");
        rt::PackEntry e{key, *kind, {}};
        if (*kind == rt::AssetKind::Clip) {
            if (fields.size() > 4) return failAt(manifest, number, "too many fields");
            rt::ClipData clip;
            // Without a fourth field the clip keeps the rate ClipData starts with.
            if (fields.size() == 4) {
                auto fps = rt::integerFromText<std::uint32_t>(fields[3]);
                if (!fps || *fps > 1000)
                    return failAt(manifest, number, "bad fps '" + fields[3] + "'");
                clip.fps = *fps;
            }
            // Frames keep the order they are listed in; "a.png||b.png" yields an empty middle name
            // and fails here.
            for (const auto& frame : split(fields[2], '|')) {
                rt::Bytes b;
                if (frame.empty() || !readFile(resolve(frame), b))
                    return failAt(manifest, number, "cannot read frame '" + frame + "'");
                if (!isPicture(b))
                    return failAt(manifest, number, "'" + frame + "' is not PNG or JPEG");
                clip.frames.push_back(std::move(b));
            }
            e.bytes = rt::Pack::encodeClip(clip);
        } else {
            if (fields.size() != 3) return failAt(manifest, number, "too many fields");
            if (!readFile(resolve(fields[2]), e.bytes))
                return failAt(manifest, number, "cannot read '" + fields[2] + "'");
            // Only bitmaps and sounds are tested; data files go in as they are, even when empty.
            if (*kind == rt::AssetKind::Bitmap && !isPicture(e.bytes))
                return failAt(manifest, number, "'" + fields[2] + "' is not PNG or JPEG");
            if (*kind == rt::AssetKind::Sound && !isSound(e.bytes))
                return failAt(manifest, number, "'" + fields[2] + "' is not WAV or OGG");
        }
        entries.push_back(std::move(e));
    }
    if (rootType.empty()) return failAt(manifest, number, "no 'root' line");

    rt::Bytes out = rt::Pack(rootType, std::move(entries)).serialize();
    // Write beside the target and rename, so a failed run leaves no half pack.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    std::error_code ec;
    // A bare output name has no folder to make. A failure here is not reported at once: it shows
    // when the temporary file cannot be opened.
    if (fs::path(argv[2]).has_parent_path())
        fs::create_directories(fs::path(argv[2]).parent_path(), ec);
    {
        // The enclosing block destroys the stream before the rename, so its buffer is flushed and
        // the file closed by then.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(out.data()),
                static_cast<std::streamsize>(out.size()));
        if (!o) {
            std::cerr << "packtool: cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, argv[2], ec);
    if (ec) {
        std::cerr << "packtool: cannot write " << argv[2] << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
