#pragma once
#include <string>

namespace host {

// One direct link: the store page of a package.
struct AppPurchasePageLinks {
    std::string packageName;
    std::string url;
};

}  // namespace host
