#pragma once
// Runs a piece of a test in a forked child, so that it may change what the process may do
// (its file limit, its mount namespace) without touching the test binary itself. The child's
// findings come back as a string.

#include <functional>
#include <string>

std::string inChild(const std::function<std::string()>& body);

// As inChild, inside a private mount namespace where mounts stay the child's own. When the host
// offers no namespaces (or no mounting) the result is "SKIP: " and the reason.
std::string inPrivateMountNamespace(const std::function<std::string()>& body);

// Mounts a tmpfs of `kilobytes` at `folder`; "" or the reason it failed.
std::string mountSmallDisk(const std::string& folder, int kilobytes);
// Makes `folder` a read-only view of itself; "" or the reason it failed.
std::string mountReadOnly(const std::string& folder);
