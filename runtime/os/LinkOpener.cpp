/*
 * Checks a link against the address rules and the allowed schemes, then hands it to an external
 * command as a child process. open() first collects openers that have ended, asks refusal() for a
 * reason not to go on, and only then spawns. One function-local Settings object holds the schemes,
 * the command and the ids of children not yet collected, and no lock guards it.
 */
#include "runtime/os/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/net/Url.h"

extern char** environ;

namespace rt {
namespace {

const std::vector<std::string> kDefaultSchemes = {"http", "https", "mailto"};
constexpr const char* kDefaultCommand = "xdg-open";

struct Settings {
    std::vector<std::string> schemes = kDefaultSchemes;
    std::string command = kDefaultCommand;
    std::vector<pid_t> children;
};

Settings& settings() {
    static Settings s;
    return s;
}

std::string lower(std::string s) { return asciiLower(std::move(s)); }

}  // namespace

std::string LinkOpener::refusal(const std::string& url) {
    if (url.empty()) return "empty address";
    if (url[0] == '-') return "address starts with '-'";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "address holds a control character";
    const std::string scheme = Url::scheme(url);
    if (scheme.empty()) return "address has no scheme";
    // Exact comparison against the stored list, which setAllowedSchemes() has put in lower case.
    const auto& allowed = settings().schemes;
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
        return "scheme '" + scheme + "' is not allowed";
    return "";
}

bool LinkOpener::open(const std::string& url) {
    // An ended child stays a zombie until it is waited for, so each open() clears out the earlier
    // ones.
    reap(false);
    const std::string why = refusal(url);
    if (!why.empty()) {
        logError("link not opened (" + why + "): " + url);
        return false;
    }
    std::string cmd = settings().command;
    std::string arg = url;
    // argv wants writable char pointers, hence the local copies of the command and the address.
    char* argv[] = {cmd.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        logError("link not opened: cannot start " + cmd + ": " + std::strerror(rc));
        return false;
    }
    settings().children.push_back(pid);
    trace("opening link: " + url);
    return true;
}

void LinkOpener::setAllowedSchemes(std::vector<std::string> schemes) {
    for (auto& s : schemes) s = lower(s);
    settings().schemes = std::move(schemes);
}

const std::vector<std::string>& LinkOpener::allowedSchemes() { return settings().schemes; }

void LinkOpener::setCommand(std::string command) { settings().command = std::move(command); }

const std::string& LinkOpener::command() { return settings().command; }

void LinkOpener::resetSettings() {
    // The list of children is left alone, so openers already running can still be collected.
    settings().schemes = kDefaultSchemes;
    settings().command = kDefaultCommand;
}

void LinkOpener::reap(bool wait) {
    auto& kids = settings().children;
    for (auto it = kids.begin(); it != kids.end();) {
        int status = 0;
        // With WNOHANG a running child yields 0 and stays listed; ECHILD means there is nothing
        // left to wait for, so the id is dropped.
        pid_t r = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD))
            it = kids.erase(it);
        else
            ++it;
    }
}

}  // namespace rt
