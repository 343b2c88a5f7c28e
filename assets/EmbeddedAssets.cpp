/*
 * Places the pack file's bytes in the module's read-only data between two labels, and parses them
 * into one shared pack on the first request.
 */
#include "assets/EmbeddedAssets.h"

#include <string>

#include "runtime/core/Log.h"

// The pack is built from the content generator's embedded manifest and
// pulled in whole at assembly time.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global wm_embedded_pack_begin\n"
    ".hidden wm_embedded_pack_begin\n"
    "wm_embedded_pack_begin:\n"
    ".incbin \"" WM_EMBEDDED_PACK
    "\"\n"
    ".global wm_embedded_pack_end\n"
    ".hidden wm_embedded_pack_end\n"
    "wm_embedded_pack_end:\n"
    ".previous\n");

// C linkage keeps these names unmangled so that they match the assembly labels.
extern "C" const unsigned char wm_embedded_pack_begin[];
extern "C" const unsigned char wm_embedded_pack_end[];

namespace assets {

const rt::Pack& EmbeddedAssets::pack() {
    // The static runs its initialiser once, so a failed parse is kept as the empty pack and is not
    // tried again.
    static const rt::Pack parsed = [] {
        rt::Bytes bytes(wm_embedded_pack_begin, wm_embedded_pack_end);
        std::string why;
        auto p = rt::Pack::parse(bytes, &why);
        if (!p) {
            rt::logError("embedded assets unreadable: " + why);
            return rt::Pack();
        }
        return std::move(*p);
    }();
    return parsed;
}

}  // namespace assets
