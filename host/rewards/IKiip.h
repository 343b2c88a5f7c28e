#pragma once
#include <optional>
#include <string>

namespace host {

// Kiip's reward moments.
class IKiip {
public:
    virtual ~IKiip() = default;
    // Whether the device supports it. Without Kiip: answers false.
    virtual bool supported() = 0;
    // Start-up's creation; answers whether it was made. Without Kiip: has
    // no effect and answers false.
    virtual bool create(const std::string& key, const std::optional<std::string>& secret) = 0;
    // A moment named by the achievement. Without Kiip: has no effect.
    virtual void saveMoment(const std::string& moment) = 0;
};

}  // namespace host
