#include "printer/delayed_removal.h"

#include "platform/fs.h"

namespace ferrolo::printer {

DelayedRemover::DelayedRemover(Clock::duration delay) : delay_(delay) {}

DelayedRemover::~DelayedRemover() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DelayedRemover::SetDelay(Clock::duration delay) {
  std::lock_guard lock(mu_);
  delay_ = delay;
}

void DelayedRemover::Schedule(std::string path) {
  {
    std::lock_guard lock(mu_);
    pending_.emplace(Clock::now() + delay_, std::move(path));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

void DelayedRemover::run() {
  std::unique_lock lock(mu_);
  while (!stopping_) {
    if (pending_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto next = pending_.begin();
    if (Clock::now() < next->first) {
      wake_.wait_until(lock, next->first);
      continue;  // an earlier file may have been scheduled meanwhile
    }
    const std::string path = std::move(next->second);
    pending_.erase(next);
    lock.unlock();
    (void)platform::RemoveFile(path);  // already gone is fine too
    lock.lock();
  }
}

DelayedRemover& tempFileRemover() {
  // Never destroyed: the thread must not hold up the end of the process.
  static DelayedRemover* remover = new DelayedRemover(std::chrono::seconds(180));
  return *remover;
}

}  // namespace ferrolo::printer
