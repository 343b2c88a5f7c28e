/*
 * Records start-up, loading and events under "insights", and answers the two A/B questions from
 * data the test fills in. The questions themselves leave no journal line.
 */
#pragma once
#include <map>
#include <set>
#include <stdexcept>

#include "host/amazoninsights/IInsightsService.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeInsights : public IInsightsService, public FakePartner {
public:
    explicit FakeInsights(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("insights", std::move(journal)) {}

    // Filled by the test alone: loadAB() notes its project but does not add it here.
    std::set<std::string> loaded;
    std::map<std::string, std::string> variables;
    // Questions throw, as a broken extension's would.
    bool broken = false;

    void init(const std::string& first, const std::string& second) override {
        note("init", {first, second});
    }
    void loadAB(const std::string& project) override { note("loadAB", {project}); }
    void event(const std::string& name) override { note("event", {name}); }
    bool isABLoaded(const std::string& project) override {
        if (broken) throw std::runtime_error("down");
        return loaded.count(project) > 0;
    }
    // The project is ignored, so a name has one value across projects, whether or not they are
    // loaded. An unset name gives the caller's fallback.
    std::string getABVariable(const std::string&, const std::string& name,
                              const std::string& fallback) override {
        if (broken) throw std::runtime_error("down");
        auto it = variables.find(name);
        return it == variables.end() ? fallback : it->second;
    }
};

}  // namespace host::test
