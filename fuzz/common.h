#ifndef CORVANE_FUZZ_COMMON_H
#define CORVANE_FUZZ_COMMON_H

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "TextOutput.h"

namespace fuzz {

// Messages of the tree core are expected; they go nowhere rather than flooding the terminal.
inline void silence_messages() {
    static struct null_buffer : std::streambuf {
        int overflow(int c) override { return c; }
    } sink;
    std::cout.rdbuf(&sink);
    drel::displayAreaEnabled = 1;
    drel::setTextPanels({[](const char*) {}, [](const char*) {}});
}

// Names the failed check before trapping: the trap alone leaves no line in an optimised build.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "check failed, line %d: %s\n", __LINE__, #condition);    \
            __builtin_trap();                                                             \
        }                                                                                 \
    } while (0)

}  // namespace fuzz

#endif
