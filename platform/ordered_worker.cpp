/*
 * Runs tasks in order, either on one helper thread or directly in post(). With a helper, post()
 * queues under lock_, serve() takes one task at a time, and drain() waits until none is queued or
 * running. post() and drain() belong to a single giver thread, since threadsAllowed_ and helper_
 * are not guarded by lock_.
 */
#include "platform/ordered_worker.h"

#include <system_error>
#include <utility>

#include "platform/helper_threads.h"
#include "platform/host_faults.h"

namespace pc {

OrderedWorker::OrderedWorker()
    : threadsAllowed_(!hostfaults::armed() && std::thread::hardware_concurrency() > 1) {}

OrderedWorker::~OrderedWorker() {
  if (!helper_.joinable()) return;
  {
    const std::lock_guard<std::mutex> held(lock_);
    // Set under the lock, so the helper cannot miss it between testing its condition and falling
    // asleep.
    ending_ = true;
  }
  wake_.notify_one();
  helper_.join();
}

void OrderedWorker::post(Task task) {
  if (threadsAllowed_ && hostfaults::armed()) {
    // A fault armed meanwhile: from now on the host calls keep the giver's order.
    drain();
    threadsAllowed_ = false;
  }
  if (threadsAllowed_ && !helper_.joinable()) {
    const SignalsLeftToCaller signals;
    try {
      helper_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
      threadsAllowed_ = false;
    }
  }
  // Either no helper was ever started or drain() has emptied its queue, so a task run here cannot
  // overtake an earlier one.
  if (!helper_.joinable() || !threadsAllowed_) {
    run(task);
    return;
  }
  bool asleep = false;
  {
    const std::lock_guard<std::mutex> held(lock_);
    tasks_.push_back(std::move(task));
    asleep = asleep_;
  }
  // A helper at work takes the task when it looks for the next one: no wake-up call needed.
  if (asleep) wake_.notify_one();
}

void OrderedWorker::drain() {
  if (!helper_.joinable()) return;
  std::unique_lock<std::mutex> held(lock_);
  draining_ = true;
  // busy_ is tested as well because a running task has already left the queue.
  idle_.wait(held, [this] { return tasks_.empty() && !busy_; });
  draining_ = false;
}

std::exception_ptr OrderedWorker::takeFailure() {
  const std::lock_guard<std::mutex> held(lock_);
  return std::exchange(failure_, nullptr);
}

void OrderedWorker::run(Task& task) {
  // An exception leaving the helper's thread function would terminate the program, so it is stored
  // instead.
  try {
    task();
  } catch (...) {
    const std::lock_guard<std::mutex> held(lock_);
    if (!failure_) failure_ = std::current_exception();
  }
}

void OrderedWorker::serve() {
  std::unique_lock<std::mutex> held(lock_);
  for (;;) {
    // Changed under the same lock as the queue, so a task posted without a wake-up is still seen
    // before the helper sleeps.
    asleep_ = true;
    wake_.wait(held, [this] { return !tasks_.empty() || ending_; });
    asleep_ = false;
    // Reached with an empty queue only when ending, so tasks posted before the destructor still
    // run.
    if (tasks_.empty()) return;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    held.unlock();
    run(task);
    held.lock();
    busy_ = false;
    if (tasks_.empty() && draining_) idle_.notify_all();
  }
}

}  // namespace pc
