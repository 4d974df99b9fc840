#pragma once
// Work that one thread hands to a helper thread, done there in the order it was handed over,
// while the giver goes on (the split's write-outs, which the host takes in its own time while the
// split reads on). A task's exception is kept, the first one only, until the giver takes it.
// The helper starts with the first task, sleeps on a condition variable while there is none,
// takes no signal but a crash's (the giver's thread handles them) and is joined by the
// destructor. While a host fault is armed (platform/host_faults.h), on a single processor, or
// when no thread can be had, each task runs at once in the giver's thread, so the host calls
// keep one fixed order.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace pc {

class OrderedWorker {
 public:
  using Task = std::function<void()>;

  OrderedWorker();
  ~OrderedWorker();  // waits for every task handed over
  OrderedWorker(const OrderedWorker&) = delete;
  OrderedWorker& operator=(const OrderedWorker&) = delete;

  void post(Task task);
  // Waits until every task handed over has run.
  void drain();
  // The first failure of a task not taken yet (then forgotten), or none. Does not wait.
  std::exception_ptr takeFailure();
  // Whether tasks may still be running after post() returns.
  bool aside() const { return threadsAllowed_ && helper_.joinable(); }

 private:
  void run(Task& task);
  void serve();

  bool threadsAllowed_;
  std::mutex lock_;
  std::condition_variable wake_;  // a task came, or the end
  std::condition_variable idle_;  // the last task handed over has run
  std::deque<Task> tasks_;
  bool busy_ = false;      // the helper runs a task
  bool asleep_ = false;    // the helper waits for one
  bool draining_ = false;  // the giver waits for the last one to end
  bool ending_ = false;
  std::exception_ptr failure_;
  std::thread helper_;
};

}  // namespace pc
