#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

// Carries every command the game sends to whoever bound itself, in binding
// order. Bindings last as long as the signaller.
class Signaller {
public:
    using Callback = std::function<void(const std::string& command)>;

    void bind(Callback callback);
    void dispatch(const std::string& command) const;
    std::size_t size() const { return callbacks_.size(); }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace host
