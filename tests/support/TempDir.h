#ifndef CORVANE_TESTS_TEMPDIR_H
#define CORVANE_TESTS_TEMPDIR_H
// A fresh directory under /tmp, removed with everything in it when the object goes.
// Header-only and free of X, so display-free tests can use it too.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace drel_test {

class TempDir {
public:
    // tag: part of the directory's name, to tell the tests' leftovers apart.
    explicit TempDir(const std::string& tag = "test")
    {
        std::string pattern = "/tmp/corvane-" + tag + ".XXXXXX";
        if (mkdtemp(&pattern[0]))
            _path = pattern + "/";
    }
    ~TempDir()
    {
        if (_path.empty())
            return;
        std::error_code ignored;  // symbolic links inside are removed, never followed
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/"; empty when the directory could not be made.
    const std::string& path() const { return _path; }
    std::string file(const std::string& relative) const { return _path + relative; }
    // Writes a file (and the directories on its way) and returns its path.
    std::string write(const std::string& relative, const std::string& text) const
    {
        const std::string p = file(relative);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path(), ignored);
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::string _path;
};

}  // namespace drel_test

#endif
