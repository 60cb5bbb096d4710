/*
 * PictureLoads runs a begun load on a thread of its own and hands its result to the first Take for
 * that key. A Take without a begun load calls its own loader. A failure in a begun load is thrown
 * from Take.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "TestPictures.h"
#include "TestSupport.h"
#include "installer/PictureLoads.h"
#include "platform/Errors.h"

namespace {

// A 2×1 bitmap, so width 2 and height 1 identify it.
forms::Picture MakePicture() {
    return forms::Picture::Decode(forms::test::MakeBmp(2, 1, forms::Color{1, 2, 3}));
}

TEST(PictureLoads, ABegunLoadRunsOnceOnAThreadOfItsOwnAndIsTakenOnce) {
    PictureLoads loads;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs = 0;
    const auto load = [&] {
        // Only the first run signals started; a second run would raise runs to 2.
        if (++runs == 1) {
            started.set_value();
        }
        released.wait();
        return MakePicture();
    };
    loads.Begin("a", load);
    loads.Begin("a", load);
    // The load runs before anything takes it.
    EXPECT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    release.set_value();
    // Take's own loader returns an empty picture, so width 2 shows that the begun load's result
    // was used.
    EXPECT_EQ(loads.Take("a", [] { return forms::Picture(); }).Width(), 2);
    EXPECT_EQ(runs, 1);
    // Taken, the key is free: a later take loads anew.
    EXPECT_TRUE(loads.Take("a", [] { return forms::Picture(); }).IsEmpty());
}

TEST(PictureLoads, TakeWithoutABegunLoadLoadsAndABegunFailureIsThrownWhenTaken) {
    PictureLoads loads;
    EXPECT_EQ(loads.Take("b", MakePicture).Height(), 1);
    loads.Begin("c", []() -> forms::Picture { throw platform::InvalidPictureError(); });
    EXPECT_EQ(ErrorNumberOf([&] { loads.Take("c", MakePicture); }), platform::kErrInvalidPicture);
}

}  // namespace
