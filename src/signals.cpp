#include "signals.h"

#include <csignal>
#include <memory>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

namespace ferrolo {
namespace {

namespace asio = boost::asio;

struct Watcher {
  asio::io_context ioc;
  asio::signal_set signals{ioc, SIGINT, SIGTERM};
  std::function<void()> onFirst;

  void wait() {
    signals.async_wait([this](const boost::system::error_code& ec, int) {
      if (ec) return;
      if (onFirst) std::exchange(onFirst, nullptr)();
      wait();  // later signals are absorbed
    });
  }
};

}  // namespace

void watchStopSignals(std::function<void()> onFirst) {
  // Lives until the process ends: the signals stay caught all that time.
  auto* watcher = new Watcher;
  watcher->onFirst = std::move(onFirst);
  watcher->wait();
  std::thread([watcher] { watcher->ioc.run(); }).detach();
}

}  // namespace ferrolo
