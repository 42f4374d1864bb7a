// Removal of files some time after they were handed over.
#ifndef FERROLO_PRINTER_DELAYED_REMOVAL_H_
#define FERROLO_PRINTER_DELAYED_REMOVAL_H_

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace ferrolo::printer {

// Removes each scheduled file once its delay has passed, ignoring failures.
// One thread serves all pending files; it starts with the first one.
class DelayedRemover {
 public:
  using Clock = std::chrono::steady_clock;

  explicit DelayedRemover(Clock::duration delay);
  // Stops the thread; files still waiting are left where they are.
  ~DelayedRemover();
  DelayedRemover(const DelayedRemover&) = delete;
  DelayedRemover& operator=(const DelayedRemover&) = delete;

  // The delay of files scheduled from now on.
  void SetDelay(Clock::duration delay);
  void Schedule(std::string path);

 private:
  void run();

  std::mutex mu_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::string> pending_;
  Clock::duration delay_;
  bool stopping_ = false;
  std::thread thread_;
};

// The remover of printed jobs' temporary files: 180 seconds after a job was
// handed over. It lives until the process ends, so files still waiting then
// stay in the temporary folder.
DelayedRemover& tempFileRemover();

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_DELAYED_REMOVAL_H_
