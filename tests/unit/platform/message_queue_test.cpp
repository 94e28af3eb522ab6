/*
 * Three threads each push 2000 timer messages into one MessageQueue while the main thread pops
 * until it has 6000. Each message's code packs its thread and its index, so the reader can check
 * that every message comes once and that each thread's messages keep their order. The queue must
 * be empty once all posters have finished.
 */
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using plat::Message;
using plat::MsgKind;
using plat::detail::MessageQueue;

// Sound completions post from the audio thread while the UI thread reads:
// nothing may be lost, doubled or reordered within one poster.
TEST(MessageQueue, PostsFromManyThreadsArriveOnceEachInPostingOrder) {
    constexpr uint32_t kPerThread = 2000;
    constexpr int kThreads = 3;
    MessageQueue queue;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&queue, t] {
            for (uint32_t i = 0; i < kPerThread; ++i)
                queue.Push(Message{MsgKind::Timer, static_cast<uint32_t>(t) * kPerThread + i, t == 0});
        });
    std::vector<uint32_t> next(kThreads, 0);
    uint32_t received = 0;
    while (received < kThreads * kPerThread) {
        Message m;
        // Pop returns false while the queue is empty, and the reader yields and tries again rather
        // than stopping.
        if (!queue.Pop(m)) {
            std::this_thread::yield();
            continue;
        }
        // For example, code 4005 belongs to thread 2 with index 5, which must be the next index
        // expected from that thread.
        const uint32_t t = m.code / kPerThread;
        ASSERT_LT(t, static_cast<uint32_t>(kThreads));
        EXPECT_EQ(m.code % kPerThread, next[t]);
        EXPECT_EQ(m.forMainWindow, t == 0);
        next[t] = m.code % kPerThread + 1;
        ++received;
    }
    // The posters are joined only after all messages have arrived. Any extra or doubled message
    // would then still be in the queue.
    for (std::thread& p : posters) p.join();
    Message left;
    EXPECT_FALSE(queue.Pop(left));
}

}  // namespace
