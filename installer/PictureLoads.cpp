/*
 * Holds one pending load per key under a mutex; Take removes it, so each begun load is taken once
 * and a later Take of that key runs its own load.
 */
#include "installer/PictureLoads.h"

#include <utility>

void PictureLoads::Begin(const std::string& key, Load load) {
    const std::lock_guard lock(mutex_);
    // A repeat Begin before the Take is dropped.
    if (!begun_.contains(key)) {
        // Where no thread can be had, the load runs when it is taken.
        begun_.emplace(key,
                       std::async(std::launch::async | std::launch::deferred, std::move(load)));
    }
}

forms::Picture PictureLoads::Take(const std::string& key, const Load& load) {
    std::future<forms::Picture> begun;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = begun_.find(key); found != begun_.end()) {
            begun = std::move(found->second);
            begun_.erase(found);
        }
    }
    return begun.valid() ? begun.get() : load();
}
