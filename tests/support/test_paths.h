// Where the tests find the source tree and the build folder. The two folders
// are compiled into one object only (test_paths.cpp), so every other test
// source compiles to the same object in any checkout and the compiler cache
// can share it between clones.
#pragma once

#include <QString>

// The checkout's root folder, and a path under it ("scripts/run").
QString morkalin_source_dir();
QString morkalin_source_path(const char* rel);
// The build folder's root, and a path under it ("bin/morkalin-voice").
QString morkalin_binary_dir();
QString morkalin_binary_path(const char* rel);
