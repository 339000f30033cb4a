/*
 * Helpers for the tree tests: capturing the message panel's output, keeping content in a temporary
 * file and finding test data. Both classes work by scope, the constructor setting things up and
 * the destructor undoing them.
 */
#ifndef CORVANE_TREE_TEST_SUPPORT_H
#define CORVANE_TREE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "frontend/core/TextOutput.h"

namespace tree_test {

// Collects what the program prints on its message panel while the object lives.
class message_capture {
public:
    message_capture() {
        text().clear();
        drel::displayAreaEnabled = 1;
        drel::setTextPanels({&append, &append});
    }
    ~message_capture() {
        drel::displayAreaEnabled = 0;
        drel::setTextPanels({nullptr, nullptr});
    }
    message_capture(const message_capture&) = delete;
    message_capture& operator=(const message_capture&) = delete;

    const std::string& messages() const { return text(); }

private:
    // One buffer serves every capture, so captures must not overlap: a second one empties it and,
    // when it ends, switches the panels off for both.
    static std::string& text() {
        static std::string collected;
        return collected;
    }
    static void append(const char* s) { text() += s; }
};

// A file in the test's temporary directory, removed again at the end of the test.
class temp_file {
public:
    explicit temp_file(const std::string& content) {
        // A writable array, since mkstemp puts the final name in place of the X's.
        char name[] = "/tmp/corvane-tree-XXXXXX";
        int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        path_ = name;
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // a test opens the path.
        std::ofstream(path_, std::ios::binary) << content;
        if (fd >= 0) close(fd);
    }
    ~temp_file() { std::remove(path_.c_str()); }
    temp_file(const temp_file&) = delete;
    temp_file& operator=(const temp_file&) = delete;

    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

inline std::string data_path(const std::string& name) {
    return std::string(CORVANE_TEST_DATA) + "/tree/" + name;
}

}  // namespace tree_test

#endif
