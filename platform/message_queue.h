// The posted-message queue both backends read before anything else. Posting
// may come from any thread (sound completions); reading is the UI thread's.
#pragma once

#include <deque>
#include <mutex>

#include "platform/platform.h"

namespace plat::detail {

class MessageQueue {
public:
    void Push(const Message& msg);
    // Takes the oldest message; false when there is none.
    bool Pop(Message& msg);

private:
    std::mutex mutex_;
    std::deque<Message> queue_;
};

}  // namespace plat::detail
