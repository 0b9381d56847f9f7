/*
 * Ties a directory under the system temp path to an object's lifetime.
 */
#pragma once
// A fresh folder for one test, removed afterwards.

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The pid separates concurrent processes, the counter instances within one: process 812's
        // second folder ends in "812-1".
        path = std::filesystem::temp_directory_path() /
               ("smashfield-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A reused pid could find an earlier run's leftovers here.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error code, a failed removal doesn't throw from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string Str() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};
