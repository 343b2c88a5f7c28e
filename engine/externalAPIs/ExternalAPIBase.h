#pragma once
#include <string>
#include <vector>

namespace engine {

// An external API as the engine sees it. Every operation's default is the
// answer that stands for "no answer".
class ExternalAPIBase {
public:
    static constexpr const char* UNDEFINED = "undefined";
    static constexpr const char* NO_PATH = "-1";

    ExternalAPIBase() = default;
    virtual ~ExternalAPIBase() = default;
    ExternalAPIBase(const ExternalAPIBase&) = delete;
    ExternalAPIBase& operator=(const ExternalAPIBase&) = delete;

    virtual void doAction(const std::string& name, const std::string& arg = UNDEFINED,
                          const std::vector<std::string>& more = {});
    virtual double random();                                         // -1
    virtual std::string resolveUpdatePath(const std::string& path);  // "-1"
    virtual std::string translateText(const std::string& text);      // ""
};

}  // namespace engine
