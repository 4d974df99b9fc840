/*
 * Forks a child, runs a callback in it and carries the returned string back to the parent over a
 * pipe. The namespace variant wraps its callback in the same fork, so unsharing and mounting
 * change the child alone. The two mount helpers act on whatever namespace their caller is in, so
 * they belong inside such a callback.
 */
#include "child_process.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

std::string inChild(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(ends[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& error) {
      result = std::string("exception: ") + error.what();
    }
    std::size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = write(ends[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Leaves without the exit handlers and buffered output inherited from the test binary, which
    // belong to the parent.
    _exit(0);
  }
  // While the parent holds a write end open, read() below would never report the end of the data.
  close(ends[1]);
  std::string result;
  char chunk[4096];
  ssize_t n;
  // Drained before waiting: a child whose result overfills the pipe blocks in write() and could
  // never end.
  while ((n = read(ends[0], chunk, sizeof chunk)) > 0)
    result.append(chunk, static_cast<std::size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child died: " + result;
  if (WEXITSTATUS(status) != 0) return "child exited " + std::to_string(WEXITSTATUS(status));
  return result;
}

std::string inPrivateMountNamespace(const std::function<std::string()>& body) {
  return inChild([&]() -> std::string {
    if (unshare(CLONE_NEWNS) != 0) return std::string("SKIP: unshare: ") + std::strerror(errno);
    // A new namespace can still share mount events with the old one, so propagation is cut before
    // the body mounts anything.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("SKIP: private mounts: ") + std::strerror(errno);
    }
    return body();
  });
}

std::string mountSmallDisk(const std::string& folder, int kilobytes) {
  const std::string options = "size=" + std::to_string(kilobytes) + "k";
  if (mount("kvsmall", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("SKIP: tmpfs: ") + std::strerror(errno);
  }
  return "";
}

std::string mountReadOnly(const std::string& folder) {
  // Two steps are needed, since a plain bind ignores the read-only flag; the remount then applies
  // it to this mount point alone.
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    return std::string("SKIP: read-only bind mount: ") + std::strerror(errno);
  }
  return "";
}
