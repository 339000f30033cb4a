#ifndef DREL_BASIC_TREE_H
#define DREL_BASIC_TREE_H

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "frontend/core/LargeMemory.h"
#include "tree_node.h"

namespace drel {

// The node store: nodes numbered 1..node_count (node 1 the root, every parent numbered below its
// children), their links and edges, and checked access to single nodes. A bad node number given
// to a checked operation writes one "wrong access" line to standard output and changes nothing.
class basic_tree {
public:
    basic_tree() = default;
    basic_tree(const basic_tree&) = delete;
    basic_tree& operator=(const basic_tree&) = delete;

    int get_count() const { return node_count; }
    bool is_empty() const { return root == nullptr; }

    // Unchecked access for the readers: k must name an existing record. A tree read whole
    // holds its records in one block and finds them without a table.
    tree_node* get_node(int k) const { return single_ ? single_ + (k - 1) : nodes_[k]; }
    void set_edge(int k, int first, int second) {
        edges[k].first = first;
        edges[k].second = second;
    }

    // Grows the tree by one node (see the file reader for trees read as a whole). A number more
    // than max(node_count, 10000) beyond node_count is ignored: records are made up to it, and
    // memory should follow the nodes given, not the numbers they carry.
    void add_node(int parent, int number, int colour);
    // Puts node child directly right of the parent's first child (or makes it the first child).
    // The caller sets the child's parent link.
    void append_child(int parent, int child);
    void clear();

    // Both return 0 and change nothing for a number outside 1..node_count, otherwise 1.
    int set_node_info(int number, const char* text);
    int append_node_info(int number, const char* text);

    void set_standard_information(int flag) { standard_information = flag; }
    int is_standard_information() const { return standard_information; }

    double get_Xcoord(int k) const;
    double get_Ycoord(int k) const;
    const char* get_node_info(int k) const;
    const char* get_node_short(int k) const;
    int get_node_colour(int k) const;
    int get_under_colour(int k) const;
    int is_displayed(int k) const;
    int is_highlighted(int k) const;
    void set_node_colour(int k, int c);
    void set_under_colour(int k, int c);
    // value is 0 or 1 + an information window's slot, below 32768.
    void display(int k, int value);
    // Any value other than 0 marks the node highlighted (is_highlighted then gives 1).
    void highlight(int k, int value);

    // Creates the records 1..count as new records, node 1 the root, with room for count - 1
    // edges; the tree must be empty. Counts stay 0 and capacity stays 0. Returns false, leaving
    // the tree empty, when count is below 1 or the memory cannot be had.
    bool create_nodes(int count);
    // create_nodes in steps, for a tree read between other work: begin_nodes takes the memory
    // (false, leaving the tree empty, where create_nodes would fail), and each make_nodes call
    // makes at most `budget` records; true once the tree holds them all as create_nodes leaves
    // it. clear() drops the records begun.
    bool begin_nodes(int count);
    bool make_nodes(long budget);

    // How many of the nodes 1..node_count have each own colour (under_colour, which a highlight
    // leaves alone): entry c for the colours 1..20, entry 0 for any other. Counted in one pass
    // after the tree was read or cleared, then kept by add_node and set_under_colour as they
    // go, so asking after every event costs nothing.
    using colour_table = std::array<int, 21>;
    const colour_table& colour_counts();
    // Changes whenever a count may have changed.
    unsigned long colour_generation() const { return colour_generation_; }
    // Changes whenever a node's text may have changed, a node came or the tree was emptied:
    // what was found in the texts before is stale then.
    unsigned long text_generation() const { return text_generation_; }

    // A frame made in pieces shows the tree as it was when the frame began while a run goes on
    // growing it: nodes linked between begin_snapshot and end_snapshot are late, and whoever
    // walks the tree for the frame passes over them (their descendants are late as well).
    void begin_snapshot();
    void end_snapshot();
    bool late(int k) const {
        return snapshot_ && (k > snapshot_records_ || (!late_.empty() && late_[k]));
    }
    // Changes whenever the tree is emptied: a snapshot of the tree before is of no use after.
    unsigned long lineage() const { return lineage_; }

    // Number of records that exist: capacity for a tree grown by add_node, else node_count.
    int record_count() const { return capacity != 0 ? capacity : node_count; }
    // Whether the tree was grown by add_node (then it is laid out again after every node)
    // rather than read whole.
    bool is_growing() const { return capacity != 0; }
    // The number of one of this tree's records, from its address; 0 for any other address.
    int number_of(const tree_node* node) const;

    int node_count = 0;
    int edge_count = 0;
    int standard_information = 1;
    tree_node* root = nullptr;
    std::unique_ptr<tree_edge[], free_deleter> edges;    // 1-based; entry 0 unused
    int capacity = 0;

protected:
    // Frees every record and both arrays and zeroes the counts; root becomes null.
    void release();
    // Drops the records that begin_nodes began.
    void drop_begun();

private:
    bool valid(int k) const { return k >= 1 && k <= node_count; }
    bool grow(long long step);
    // Records of one allocation, destroyed and freed together.
    struct block_deleter {
        int count;
        void operator()(tree_node* records) const;
    };
    using record_block = std::unique_ptr<tree_node, block_deleter>;
    static record_block new_records(int count);
    void add_block(record_block block, int first, int count);
    // Stores the first length characters of text (length < limit) as slot's text: in place when
    // its room suffices, else in fresh room (the old room stays unused until the tree is
    // cleared). Keeps the old text when no memory can be had.
    void store_text(node_text& slot, const char* text, std::size_t length, std::size_t limit);
    char* text_room(std::size_t bytes);
    bool counts_current() const { return counts_valid_ && counted_nodes_ == node_count; }
    void count_colour(int colour, int delta);
    colour_table colour_counts_{};
    bool counts_valid_ = false;
    int counted_nodes_ = 0;  // node_count when the counts were right: readers set it directly
    unsigned long colour_generation_ = 0;
    unsigned long text_generation_ = 0;
    unsigned long lineage_ = 0;
    bool snapshot_ = false;
    int snapshot_records_ = 0;
    std::vector<bool> late_;  // by number up to snapshot_records_, once a node came late
    // Records 1..node_count of a tree read whole, else null and the records are in nodes_.
    tree_node* single_ = nullptr;
    std::unique_ptr<tree_node*[], free_deleter> nodes_;  // 1-based; entry 0 null
    int node_room_ = 0;  // entries of nodes_, entry 0 included
    int edge_room_ = 0;  // entries of the edge array, entry 0 included
    // The records, allocated in blocks; a block's records never move.
    std::vector<record_block> blocks_;
    // The records and edges of begin_nodes, until make_nodes hands them over; the deleter's
    // count is the records made so far.
    record_block begun_{nullptr, block_deleter{0}};
    std::unique_ptr<tree_edge[], free_deleter> begun_edges_;
    int begun_count_ = 0;
    struct block_range {
        const tree_node* begin;
        const tree_node* end;
        int first;  // number of the block's first record
    };
    std::vector<block_range> ranges_;  // the blocks by address
    // The characters of the nodes' texts, in blocks that never move.
    std::vector<std::unique_ptr<char[], void (*)(void*)>> text_blocks_;
    char* text_next_ = nullptr;
    std::size_t text_left_ = 0;
    std::size_t text_block_size_ = 0;
};

}  // namespace drel

#endif
