#include "installer/Art.h"

#include <future>
#include <map>
#include <mutex>
#include <string>

namespace {

// The art files' pictures, each decoded once, by the first use or ahead of it.
std::shared_future<forms::Picture> Decoding(std::string_view fileName, std::launch policy) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_future<forms::Picture>, std::less<>> decoded;
    const std::lock_guard lock(mutex);
    auto found = decoded.find(fileName);
    if (found == decoded.end()) {
        const std::span<const uint8_t> bytes = FindArt(fileName);
        found =
            decoded
                .emplace(
                    fileName,
                    std::async(policy, [bytes] { return forms::Picture::Decode(bytes); }).share())
                .first;
    }
    return found->second;
}

}  // namespace

void StartDecodingArt(std::string_view fileName) {
    Decoding(fileName, std::launch::async);
}

forms::Picture ArtPicture(std::string_view fileName) {
    return Decoding(fileName, std::launch::deferred).get();
}
