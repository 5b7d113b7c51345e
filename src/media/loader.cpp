// The loading threads: decode pictures and sounds queued while asynchronous loading is on, taken in the
// order they were issued and finished in any order. One thread per core, up to two: decoding the pictures is
// most of the loading screen's time, and with one thread the second core sat idle.
#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "media/internal.h"

namespace {

struct LoadQueue {
  std::mutex lock;
  std::condition_variable wake;  // work queued, or stopping
  std::condition_variable done;  // a load finished
  std::deque<std::function<void()>> work;
  int pending = 0;  // queued or running
  bool stopping = false;
  std::vector<std::thread> threads;

  void Run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      wake.wait(hold, [this] { return stopping || !work.empty(); });
      if (work.empty()) return;
      std::function<void()> next = std::move(work.front());
      work.pop_front();
      hold.unlock();
      next();
      hold.lock();
      pending -= 1;
      done.notify_all();
    }
  }

  ~LoadQueue() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
  }
};

constexpr unsigned MaxLoadingThreads = 2;

LoadQueue& Queue() {
  static LoadQueue queue;
  return queue;
}

}  // namespace

namespace media {

void QueueLoad(std::function<void()> work) {
  LoadQueue& queue = Queue();
  std::lock_guard<std::mutex> hold(queue.lock);
  queue.work.push_back(std::move(work));
  // A second thread only once there is a second load to take, and only where a core is free for it.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  if (queue.threads.size() < std::min({MaxLoadingThreads, cores, static_cast<unsigned>(queue.pending + 1)})) {
    // The loading threads allocate in the arenas there are already, not in arenas of their own: what they
    // keep (sounds) would pin pages of an arena whose freed megabytes of pictures stay resident around it.
    if (queue.threads.empty()) mallopt(M_ARENA_MAX, 1);
    queue.threads.emplace_back([&queue] { queue.Run(); });
  }
  queue.pending += 1;
  queue.wake.notify_one();
}

int PendingLoads() {
  LoadQueue& queue = Queue();
  std::lock_guard<std::mutex> hold(queue.lock);
  return queue.pending;
}

void WaitForLoad(const std::atomic<int>& state) {
  LoadQueue& queue = Queue();
  std::unique_lock<std::mutex> hold(queue.lock);
  queue.done.wait(hold, [&state] { return state.load() != 1; });
}

void NotifyLoadDone() {
  LoadQueue& queue = Queue();
  std::lock_guard<std::mutex> hold(queue.lock);
  queue.done.notify_all();
}

void DrainLoads() {
  LoadQueue& queue = Queue();
  std::unique_lock<std::mutex> hold(queue.lock);
  queue.done.wait(hold, [&queue] { return queue.pending == 0; });
}

}  // namespace media
