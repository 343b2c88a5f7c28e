#pragma once
#include <functional>
#include <string>

#include "runtime/core/Value.h"

namespace rt {

// Calls into a web page embedding the application, by function name. A
// desktop program has no page: available() is false and calls give none.
class PageBridge {
public:
    using Page = std::function<Value(const std::string& function, const ValueList& args)>;

    static bool available();
    static Value call(const std::string& function, const ValueList& args = {});
    // An embedder (or a test) supplies the page; null removes it.
    static void setPage(Page page);
};

}  // namespace rt
