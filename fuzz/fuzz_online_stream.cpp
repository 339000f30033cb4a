// Feeds arbitrary bytes as the online stream of a running solver: through the line reader in
// pieces of changing size with "nothing yet" in between, as a pipe delivers them, and into a
// tree the way the tree client applies the events. The outcome must not depend on how the bytes
// were cut; the tree must stay a tree whose records grow with the input, not with the numbers
// it names.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common.h"
#include "tree/core/line_reader.h"
#include "tree/core/online_stream.h"
#include "tree/core/tree.h"

namespace {

// The input in pieces: sizes cycle through `pattern`, with "nothing yet" before each piece.
class piece_source : public drel::byte_source {
public:
    piece_source(const std::uint8_t* data, std::size_t size, std::vector<std::size_t> pattern)
        : data_(data), size_(size), pattern_(std::move(pattern)) {}
    long read_some(char* buffer, std::size_t room) override {
        waiting_ = !waiting_;
        if (waiting_) return -1;
        std::size_t n = std::min({pattern_[turn_++ % pattern_.size()], room, size_ - at_});
        std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return static_cast<long>(n);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::vector<std::size_t> pattern_;
    std::size_t at_ = 0;
    std::size_t turn_ = 0;
    bool waiting_ = false;
};

// What the tree client does with the stream, on a tree of its own; every call is recorded.
class tree_sink : public drel::online_sink {
public:
    void free_text(const char* line) override { record('t', std::strlen(line)); }
    void corrupt() override { record('c', 0); }
    void begin_tree() override {
        record('b', 0);
        tree.clear();
        tree.set_standard_information(1);
    }
    void event(const drel::tree_event& e) override {
        record(e.letter, static_cast<std::size_t>(e.node));
        switch (e.letter) {
        case 'N':
        case 'D':
            tree.add_node(e.parent, e.node, e.colour);
            ++node_events;
            break;
        case 'P':
            if (e.colour < 1 || e.colour > 20) break;
            if (!tree.is_highlighted(e.node)) tree.set_node_colour(e.node, e.colour);
            tree.set_under_colour(e.node, e.colour);
            break;
        case 'I':
            tree.set_node_info(e.node, e.text);
            break;
        case 'A':
            tree.append_node_info(e.node, e.text);
            break;
        default:
            break;
        }
    }
    void input_ended() override { record('e', 0); }

    drel::tree tree;
    std::string calls;
    long node_events = 0;

private:
    void record(char what, std::size_t detail) {
        calls += what;
        calls += std::to_string(detail);
    }
};

// Reads the whole input; returns the outcome.
drel::online_stream::outcome run(const std::uint8_t* data, std::size_t size,
                                 std::vector<std::size_t> pattern, tree_sink& sink) {
    piece_source source(data, size, std::move(pattern));
    drel::line_reader reader(source, 4096);
    drel::online_stream stream(reader, sink);
    // Each round takes a line or a piece of input, so this ends; the guard catches a stall.
    for (std::size_t rounds = 0; !stream.finished(); ++rounds) {
        FUZZ_CHECK(rounds < 16 * (size + 16));
        if (stream.step() == drel::online_stream::step_result::need_input) reader.fill();
    }
    return stream.result();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tree_sink whole;
    const auto outcome = run(data, size, {size + 1}, whole);
    fuzz::check_grown_tree(whole.tree, whole.node_events, size / 7 + 2);
    if (!whole.tree.is_empty()) {
        double max_x, max_y;
        whole.tree.position_tree(max_x, max_y);
    }

    // The same bytes cut into pieces of other sizes, one byte among them.
    const std::size_t a = size > 0 ? 1 + data[0] % 61 : 1;
    tree_sink cut;
    FUZZ_CHECK(run(data, size, {a, 1, 4096, 2 * a + 3}, cut) == outcome);
    FUZZ_CHECK(cut.calls == whole.calls);
    FUZZ_CHECK(cut.tree.node_count == whole.tree.node_count);
    FUZZ_CHECK(cut.tree.record_count() == whole.tree.record_count());
    for (int k = 1; k <= whole.tree.record_count(); ++k) {
        const drel::tree_node* x = whole.tree.get_node(k);
        const drel::tree_node* y = cut.tree.get_node(k);
        FUZZ_CHECK(x->colour == y->colour && x->under_colour == y->under_colour);
        FUZZ_CHECK((x->parent == 0) == (y->parent == 0));
        FUZZ_CHECK(std::strcmp(x->node_info.c_str(), y->node_info.c_str()) == 0);
        FUZZ_CHECK(std::strcmp(x->node_short.c_str(), y->node_short.c_str()) == 0);
    }
    return 0;
}
