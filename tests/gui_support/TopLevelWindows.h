#pragma once

#include <chrono>
#include <string>

#include <sys/types.h>

namespace ci::test
{

// Top-level windows of other processes on the test's X display, for tests
// that start a program: found by the process id the toolkit records on them.

// The mapped top-level window of process `pid` whose title starts with
// `title`; 0 when none.
unsigned long findTopLevelWindow(pid_t pid, const std::string& title);
// Waits until it appears; 0 after `timeout`.
unsigned long waitForTopLevelWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout);
// Sends the window the close request that a window manager sends.
void requestWindowClose(unsigned long window);

} // namespace ci::test
