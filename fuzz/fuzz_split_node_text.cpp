// Feeds arbitrary texts to split_node_text and to the tree's set and append of information,
// which must keep both texts within their limits.

#include <cstdint>
#include <cstring>
#include <string>

#include "common.h"
#include "tree/core/tree.h"
#include "tree/core/tree_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    char info[drel::node_info_size];
    char short_text[drel::node_short_size];
    drel::split_node_text(text.c_str(), info, short_text);
    FUZZ_CHECK(std::strlen(info) <= 1023 && std::strlen(short_text) <= 127);
    // Decoding never lengthens a text.
    FUZZ_CHECK(std::strlen(info) + std::strlen(short_text) <= std::strlen(text.c_str()));

    // The last two thirds of the text, appended again and again.
    static drel::tree t;
    if (t.is_empty()) {
        t.add_node(0, 1, 1);
        t.add_node(1, 2, 1);
    }
    t.set_node_info(2, text.c_str());
    FUZZ_CHECK(std::strcmp(t.get_node_info(2), info) == 0);
    FUZZ_CHECK(std::strcmp(t.get_node_short(2), short_text) == 0);
    for (int i = 0; i < 3; ++i) {
        t.append_node_info(2, text.c_str() + std::strlen(text.c_str()) / 3);
        FUZZ_CHECK(std::strlen(t.get_node_info(2)) <= 1023);
        FUZZ_CHECK(std::strlen(t.get_node_short(2)) <= 127);
    }
    t.append_node_info(2, t.get_node_info(2));
    FUZZ_CHECK(std::strlen(t.get_node_info(2)) <= 1023);
    return 0;
}
