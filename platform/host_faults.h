#pragma once
// Fault injection for the host file layer, for tests that must see what a failing disk does.
// Every host file operation of the DOS file services (stat, open, read, write, fsync, close,
// rename, link, unlink, folder listing, ...) and of the printer's output counts as one
// operation. After failAfter(n, e), n operations still succeed and the next one fails with
// errno e; with `persistent`, every operation after it fails too (a disk that has gone away).
// A failing close() still releases the handle. Operations may come from several threads; they
// are counted one at a time. Where the order of calls must stay fixed for a test, the host layer
// starts no thread of its own while armed() is true.
//
// The usual loop, a failure at every step in turn until the work runs without one:
//   for (long n = 0;; ++n) {
//     pc::hostfaults::failAfter(n, EIO);
//     try { work(); } catch (const pc::RunTimeError&) {}
//     const bool fired = pc::hostfaults::fired();
//     pc::hostfaults::clear();
//     check that nothing was lost;
//     if (!fired) break;
//   }

namespace pc::hostfaults {

void failAfter(long operations, int errorNumber, bool persistent = false);
void clear();
// Host operations counted since the last failAfter() or clear().
long operationsSeen();
// True once the armed fault has made an operation fail.
bool fired();
// True from failAfter() to clear(), and while an action waits for its operation.
bool armed();
// After `operations` more operations, the next one first calls `action` (which may end the
// process, as a kill would, or send a signal) and then goes on as usual. Independent of
// failAfter(); cleared by clear().
void actAfter(long operations, void (*action)());

// For the host layer: counts one operation and returns the errno it must fail with, or 0.
int nextOperationFault();

}  // namespace pc::hostfaults
