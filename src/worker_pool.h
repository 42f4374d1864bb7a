// Threads for work that may block: each task starts at once on an idle
// thread or on a new one, so a slow task never delays another. Threads that
// stay idle for a while end, so the pool stays small when the service is.
#ifndef FERROLO_WORKER_POOL_H_
#define FERROLO_WORKER_POOL_H_

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace ferrolo {

class WorkerPool {
 public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  // Waits until every task has finished.
  ~WorkerPool();

  void Run(std::function<void()> task);

 private:
  void loop();

  std::mutex mu_;
  std::condition_variable work_;
  std::condition_variable exited_;
  std::deque<std::function<void()>> queue_;
  std::size_t idle_ = 0;
  std::size_t threads_ = 0;
  bool stopping_ = false;
};

}  // namespace ferrolo

#endif  // FERROLO_WORKER_POOL_H_
