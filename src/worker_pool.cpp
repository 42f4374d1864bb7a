/*
 * Run queues each task and either wakes an idle thread or starts a detached one running loop,
 * which runs queued tasks until it waits kIdleLife with nothing to do. The destructor sets
 * stopping_, which lets threads leave once the queue is empty, and waits until threads_ is zero.
 */
#include "worker_pool.h"

#include <chrono>
#include <thread>

namespace ferrolo {
namespace {

constexpr auto kIdleLife = std::chrono::seconds(30);

}  // namespace

WorkerPool::~WorkerPool() {
  std::unique_lock lock(mu_);
  stopping_ = true;
  work_.notify_all();
  exited_.wait(lock, [this] { return threads_ == 0; });
}

void WorkerPool::Run(std::function<void()> task) {
  std::lock_guard lock(mu_);
  queue_.push_back(std::move(task));
  // Enough threads are already waiting to take every queued task.
  if (idle_ >= queue_.size()) {
    work_.notify_one();
    return;
  }
  ++threads_;
  std::thread([this] { loop(); }).detach();
}

void WorkerPool::loop() {
  std::unique_lock lock(mu_);
  for (;;) {
    ++idle_;
    const bool woken = work_.wait_for(lock, kIdleLife, [this] {
      return !queue_.empty() || stopping_;
    });
    --idle_;
    if (queue_.empty()) {
      if (!woken || stopping_) break;
      continue;
    }
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    task();
    task = nullptr;  // release what the task holds before waiting again
    lock.lock();
  }
  --threads_;
  exited_.notify_all();
}

}  // namespace ferrolo
