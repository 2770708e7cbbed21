/*
 * Checks the queue that carries work from other threads to the main thread. Actions are posted
 * through a DispatchQueue or the static Enqueue, and they run when Frames advances the engine. The
 * tests cover posting from several threads, order within and across frames, an action that throws,
 * and what happens to the queue when its scene is replaced.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "framework/MainThreadDispatcher.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

class MainThreadDispatcherTest : public EngineFixture {};

TEST_F(MainThreadDispatcherTest, EveryPostFromEveryThreadRunsOnceInProducerOrder) {
    constexpr int PRODUCERS = 4;
    constexpr int POSTS = 250;
    // Fetched once on the main thread and copied into each producer, so the workers share
    // ownership of the queue and never look up the singleton themselves.
    std::shared_ptr<DispatchQueue> queue = MainThreadDispatcher::instance()->Queue();
    // Written by actions only, which run on this thread.
    std::vector<std::vector<int>> ran(PRODUCERS);
    const auto mainThread = std::this_thread::get_id();
    bool offMainThread = false;

    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([queue, p, &ran, &finished, &offMainThread, mainThread] {
            for (int i = 0; i < POSTS; ++i) {
                queue->Enqueue([p, i, &ran, &offMainThread, mainThread] {
                    offMainThread |= std::this_thread::get_id() != mainThread;
                    ran[p].push_back(i);
                });
            }
            // Counted only after a producer's last post, so once the loop below sees all four,
            // every action is already in the queue.
            ++finished;
        });
    }
    // Frames drain while the producers are still posting.
    while (finished.load() < PRODUCERS)
        Frames(1);
    for (auto& t : producers)
        t.join();
    // Picks up posts that arrived after the last drain in the loop.
    Frames(1);

    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(queue->PendingCount(), 0u);
    std::vector<int> expected(POSTS);
    for (int i = 0; i < POSTS; ++i)
        expected[i] = i;
    // Each producer's own numbers must come out as 0 to 249, with none lost, repeated or swapped.
    // How the producers interleave is left open.
    for (int p = 0; p < PRODUCERS; ++p)
        EXPECT_EQ(ran[p], expected) << "producer " << p;
}

TEST_F(MainThreadDispatcherTest, ArrivalOrderAndPostsDuringTheDrainWaitAFrame) {
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&ran] {
        ran.push_back(1);
        // Posted while the queue is being drained, so it has to wait for the next frame. Otherwise
        // an action that reposts itself could keep one frame going forever.
        MainThreadDispatcher::Enqueue([&ran] { ran.push_back(3); });
    });
    MainThreadDispatcher::Enqueue([&ran] { ran.push_back(2); });
    // Posting from the main thread does not run the action on the spot either.
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheRestStillRun) {
    bool after = false;
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Enqueue([&after] { after = true; });
    Frames(1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(Logged("MainThreadDispatcher: action failed: boom"));
}

TEST_F(MainThreadDispatcherTest, ActionsLeftWhenTheSceneEndsAreDropped) {
    std::shared_ptr<DispatchQueue> queue = MainThreadDispatcher::instance()->Queue();
    int ran = 0;
    queue->Enqueue([&ran] { ++ran; });

    // The checks that follow run without a frame in between, so replacing the scene must itself
    // close and empty the queue. The local shared pointer keeps the old queue alive to be
    // inspected.
    eng->SetScene(std::make_unique<engine::Scene>("X"));
    EXPECT_TRUE(queue->IsClosed());
    EXPECT_EQ(queue->PendingCount(), 0u);
    // A late worker is refused instead of reaching the new scene.
    EXPECT_FALSE(queue->Enqueue([&ran] { ++ran; }));
    EXPECT_NE(MainThreadDispatcher::instance()->Queue(), queue);
    // Gives the new scene's dispatcher a chance to run either action, had one been carried over.
    Frames(2);
    EXPECT_EQ(ran, 0);
}

}  // namespace
