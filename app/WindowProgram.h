#pragma once

namespace veltro {

// The program with its window: everything the window needs is made here and handed in.
int runWindow(int argc, char* argv[]);

} // namespace veltro
