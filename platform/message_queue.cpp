/*
 * A mutex-guarded FIFO: Push appends at the back and Pop takes from the front, each under the
 * lock.
 */
#include "platform/message_queue.h"

namespace plat::detail {

void MessageQueue::Push(const Message& msg) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(msg);
}

bool MessageQueue::Pop(Message& msg) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return false;
    msg = queue_.front();
    queue_.pop_front();
    return true;
}

}  // namespace plat::detail
