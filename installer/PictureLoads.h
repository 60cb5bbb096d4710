#pragma once

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "forms/Picture.h"

// Pictures read and decoded on threads of their own ahead of their use. The program begins the
// start-up's slowest pictures as it starts, while the window system comes up, and the windows
// take them when they need them.
class PictureLoads {
public:
    using Load = std::function<forms::Picture()>;

    // Begins the load on a thread of its own under the key, unless one is under way there.
    void Begin(const std::string& key, Load load);
    // The picture of the load under the key, once it is done (what the load threw is thrown
    // here); without one under way, the load runs here.
    forms::Picture Take(const std::string& key, const Load& load);

private:
    std::mutex mutex_;
    std::map<std::string, std::future<forms::Picture>> begun_;
};
