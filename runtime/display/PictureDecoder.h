#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

// PNG and JPEG bytes decoded in one pass, row by row, straight into the
// premultiplied ARGB32 rows of the buffer that keeps them: no surface in
// between, no conversion, fill or alpha pass after.
class PictureDecoder {
public:
    enum class Kind { Png, Jpeg };

    // Where the rows go. `allocate` is called once, after the header is read,
    // and gives width x height pixels (rows packed) or null to give up.
    class Target {
    public:
        virtual ~Target() = default;
        virtual std::uint32_t* allocate(int width, int height, bool transparent) = 0;
    };

    struct Result {
        bool ok = false;
        // Every pixel was found fully opaque (always so without an alpha
        // channel or a transparent colour in the file).
        bool opaque = false;
        // Why not, when not ok (the library's own words where it has some).
        std::string error;
    };

    PictureDecoder() = delete;

    // Decodes the bytes as the given kind, never as a format guessed from
    // them. Sides are taken as the header gives them: the caller bounds them.
    static Result decode(const void* bytes, std::size_t size, Kind kind, Target& target);

    // Premultiplies a row of straight ARGB32 in place; answers the AND of
    // its alphas (255 when every pixel is opaque).
    static std::uint32_t premultiplyRow(std::uint32_t* row, std::size_t n);
};

}  // namespace rt
