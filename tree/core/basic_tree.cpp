#include "basic_tree.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>

#include "frontend/core/LargeMemory.h"
#include "tree_format.h"

namespace drel {

namespace {

constexpr int block_step = 100;
// How far a new node's number may run ahead of the nodes the tree holds, at the least.
constexpr int max_jump_ahead = 10000;

void wrong_access(const char* what, int k) {
    std::cout << what << " at node " << k << std::endl;
}

}  // namespace

void basic_tree::block_deleter::operator()(tree_node* records) const {
    for (int i = 0; i < count; ++i) records[i].~tree_node();
    std::free(records);
}

// A block of count new records; null when memory is short.
basic_tree::record_block basic_tree::new_records(int count) {
    void* memory = allocate_large(static_cast<std::size_t>(count) * sizeof(tree_node));
    if (!memory) return record_block(nullptr, block_deleter{0});
    tree_node* records = static_cast<tree_node*>(memory);
    for (int i = 0; i < count; ++i) new (&records[i]) tree_node();
    return record_block(records, block_deleter{count});
}

bool basic_tree::create_nodes(int count) {
    return begin_nodes(count) && make_nodes(LONG_MAX);
}

bool basic_tree::begin_nodes(int count) {
    if (count < 1 || count == INT_MAX || root || begun_) return false;
    auto new_edges = allocate_array<tree_edge>(static_cast<std::size_t>(count));
    void* memory = allocate_large(static_cast<std::size_t>(count) * sizeof(tree_node));
    if (!new_edges || !memory) {
        std::free(memory);
        return false;
    }
    begun_ = record_block(static_cast<tree_node*>(memory), block_deleter{0});
    begun_edges_ = std::move(new_edges);
    begun_count_ = count;
    return true;
}

bool basic_tree::make_nodes(long budget) {
    if (!begun_) return root != nullptr;
    int& made = begun_.get_deleter().count;
    tree_node* records = begun_.get();
    const int end = budget >= begun_count_ - made ? begun_count_
                                                  : made + static_cast<int>(std::max(budget, 1L));
    for (; made < end; ++made) new (&records[made]) tree_node();
    if (made < begun_count_) return false;
    const int count = begun_count_;
    single_ = records;
    edges = std::move(begun_edges_);
    node_room_ = 0;
    edge_room_ = count;
    add_block(std::move(begun_), 1, count);
    begun_count_ = 0;
    root = single_;
    counts_valid_ = false;
    ++colour_generation_;
    return true;
}

void basic_tree::drop_begun() {
    begun_.reset();
    begun_.get_deleter().count = 0;
    begun_edges_.reset();
    begun_count_ = 0;
}

bool basic_tree::grow(long long step) {
    if (capacity + step >= INT_MAX) return false;
    int new_capacity = capacity + static_cast<int>(step);
    record_block block = new_records(static_cast<int>(step));
    if (!block) return false;
    // The two arrays grow geometrically, so that a tree grown one node at a time to millions of
    // nodes copies each pointer and edge only a few times; the records come in blocks. A tree
    // read whole gets its table of records here.
    if (new_capacity + 1 > node_room_) {
        long long room = std::max(static_cast<long long>(new_capacity) + 1, 2LL * node_room_);
        if (room > INT_MAX) room = static_cast<long long>(new_capacity) + 1;
        auto new_nodes = allocate_array<tree_node*>(static_cast<std::size_t>(room));
        auto new_edges = allocate_array<tree_edge>(static_cast<std::size_t>(room));
        if (!new_nodes || !new_edges) return false;
        new_nodes[0] = nullptr;
        for (int k = 1; k <= capacity; ++k) new_nodes[k] = get_node(k);
        // Only edges 1..edge_count are ever set.
        for (int k = 1; k <= edge_count; ++k) new_edges[k] = edges[k];
        single_ = nullptr;
        nodes_ = std::move(new_nodes);
        edges = std::move(new_edges);
        node_room_ = static_cast<int>(room);
        edge_room_ = static_cast<int>(room);
    }
    for (int k = capacity + 1; k <= new_capacity; ++k)
        nodes_[k] = block.get() + (k - capacity - 1);
    add_block(std::move(block), capacity + 1, static_cast<int>(step));
    capacity = new_capacity;
    return true;
}

void basic_tree::add_block(record_block block, int first, int count) {
    block_range range{block.get(), block.get() + count, first};
    auto at = std::upper_bound(ranges_.begin(), ranges_.end(), range,
                               [](const block_range& a, const block_range& b) {
                                   return std::less<const tree_node*>()(a.begin, b.begin);
                               });
    ranges_.insert(at, range);
    blocks_.push_back(std::move(block));
}

int basic_tree::number_of(const tree_node* node) const {
    std::less<const tree_node*> before;
    const block_range* r = nullptr;
    if (ranges_.size() == 1) {
        r = &ranges_.front();
    } else {
        auto at = std::upper_bound(
            ranges_.begin(), ranges_.end(), node,
            [&](const tree_node* p, const block_range& range) { return before(p, range.begin); });
        if (at != ranges_.begin()) r = &*(at - 1);
    }
    if (r && !before(node, r->begin) && before(node, r->end))
        return r->first + static_cast<int>(node - r->begin);
    return 0;
}

void basic_tree::add_node(int parent, int number, int colour) {
    // There is no record 0 or below. Records are made for every number up to the largest one
    // named, so a number far beyond the nodes the tree holds would make one line of input cost
    // gigabytes; such a node is ignored.
    if (number < 1 || number - node_count > std::max(node_count, max_jump_ahead)) return;
    bool created_root = false;
    if (!root) {
        release();
        if (!grow(block_step)) return;
        root = get_node(1);
        created_root = true;
    } else if (capacity == 0) {
        // A tree read as a whole has exactly node_count records; grow from there.
        capacity = node_count;
    }
    // A first call for a number beyond the first block must grow as well.
    if (node_count == capacity || number > capacity) {
        long long need = static_cast<long long>(number) - capacity + 1;
        long long step = need <= block_step ? block_step
                                            : (need + block_step - 1) / block_step * block_step;
        if (!grow(step)) {
            if (created_root) release();
            return;
        }
    }

    const bool counting = counts_current();
    const int counted_before = node_count;
    tree_node* node = get_node(number);
    // The root counts whatever the call that made it: left uncounted, it would make the first
    // child's edge entry 0, outside the edges 1..edge_count.
    if (created_root) ++node_count;
    if (parent != 0) {
        // A record that is already linked is not linked a second time: a repeated node would
        // put itself into its own sibling chain. Nor is a node hung under a record that is not
        // part of the tree: it would be counted, but no walk from the root would reach it.
        if (parent > 0 && parent < number && !node->parent && node != root &&
            (get_node(parent) == root || get_node(parent)->parent)) {
            node->parent = parent;
            append_child(parent, number);
            if (snapshot_ && number <= snapshot_records_) {
                if (late_.empty())
                    late_.assign(static_cast<std::size_t>(snapshot_records_) + 1, false);
                late_[number] = true;
            }
            set_edge(node_count, parent, number);
            ++node_count;
            ++edge_count;
        }
    }
    ++colour_generation_;
    if (counting) {
        for (int k = counted_before + 1; k <= node_count; ++k)
            count_colour(get_node(k)->under_colour, 1);
        if (number <= node_count)
            count_colour(node->under_colour, -1);
    }
    node->colour = colour;
    node->under_colour = colour;
    if (counting) {
        if (number <= node_count)
            count_colour(colour, 1);
        counted_nodes_ = node_count;
    } else if (created_root) {
        // A tree grown from nothing is counted as it grows.
        colour_counts();
    }
}

void basic_tree::count_colour(int colour, int delta) {
    colour_counts_[colour >= 1 && colour <= 20 ? colour : 0] += delta;
}

const basic_tree::colour_table& basic_tree::colour_counts() {
    if (!counts_current()) {
        colour_counts_.fill(0);
        for (int k = 1; k <= node_count; ++k) count_colour(get_node(k)->under_colour, 1);
        counts_valid_ = true;
        counted_nodes_ = node_count;
    }
    return colour_counts_;
}

void basic_tree::append_child(int parent, int child) {
    tree_node* parent_node = get_node(parent);
    tree_node* child_node = get_node(child);
    const int first = parent_node->firstchild;
    if (!first) {
        parent_node->firstchild = child;
        return;
    }
    tree_node* first_node = get_node(first);
    const int right = first_node->rightsib;
    first_node->rightsib = child;
    if (right) {
        child_node->rightsib = right;
        get_node(right)->leftsib = child;
    }
    child_node->leftsib = first;
}

void basic_tree::release() {
    root = nullptr;
    edges.reset();
    single_ = nullptr;
    nodes_.reset();
    blocks_.clear();
    ranges_.clear();
    text_blocks_.clear();
    text_next_ = nullptr;
    text_left_ = 0;
    text_block_size_ = 0;
    node_room_ = 0;
    edge_room_ = 0;
    counts_valid_ = false;
    ++colour_generation_;
    ++text_generation_;
    ++lineage_;
    end_snapshot();
    node_count = 0;
    edge_count = 0;
    capacity = 0;
}

void basic_tree::begin_snapshot() {
    end_snapshot();
    snapshot_ = true;
    snapshot_records_ = record_count();
}

void basic_tree::end_snapshot() {
    snapshot_ = false;
    snapshot_records_ = 0;
    std::vector<bool>().swap(late_);
}

void basic_tree::clear() {
    drop_begun();
    if (!root) return;
    release();
}

char* basic_tree::text_room(std::size_t bytes) {
    if (bytes > text_left_) {
        // Blocks double from 4 KiB up to 4 MiB: small trees stay small, big ones allocate rarely.
        std::size_t size = text_blocks_.empty()
                               ? 4096
                               : std::min<std::size_t>(2 * text_block_size_, 4u << 20);
        size = std::max(size, bytes);
        char* block = static_cast<char*>(allocate_large(size));
        if (!block) return nullptr;
        text_blocks_.emplace_back(block, &std::free);
        text_next_ = block;
        text_left_ = size;
        text_block_size_ = size;
    }
    char* room = text_next_;
    text_next_ += bytes;
    text_left_ -= bytes;
    return room;
}

// A stored text is preceded by two bytes holding its room (characters plus the NUL).
void basic_tree::store_text(node_text& slot, const char* text, std::size_t length,
                            std::size_t limit) {
    if (length == 0) {
        // The room stays with the node: a text emptied and set again takes no new room.
        if (slot.text_) slot.text_[0] = '\0';
        return;
    }
    std::size_t room = 0;
    if (slot.text_) {
        unsigned short stored;
        std::memcpy(&stored, slot.text_ - sizeof stored, sizeof stored);
        room = stored;
    }
    char* target = slot.text_;
    if (length + 1 > room) {
        // A text that grows gets twice its room, so that a run of appends to one node leaves
        // little unused room behind.
        std::size_t wanted = std::min(std::max(length + 1, 2 * room), limit);
        char* block = text_room(wanted + sizeof(unsigned short));
        if (!block) return;
        unsigned short stored = static_cast<unsigned short>(wanted);
        std::memcpy(block, &stored, sizeof stored);
        target = block + sizeof stored;
    }
    std::memmove(target, text, length);
    target[length] = '\0';
    slot.text_ = target;
}

int basic_tree::set_node_info(int number, const char* text) {
    if (!valid(number)) return 0;
    char info[node_info_size];
    char short_text[node_short_size];
    split_node_text(text, info, short_text);
    store_text(get_node(number)->node_info, info, std::strlen(info), node_info_size);
    store_text(get_node(number)->node_short, short_text, std::strlen(short_text), node_short_size);
    ++text_generation_;
    return 1;
}

int basic_tree::append_node_info(int number, const char* text) {
    if (!valid(number)) return 0;
    tree_node* node = get_node(number);
    char info[node_info_size];
    char short_text[node_short_size];
    std::snprintf(info, sizeof info, "%s", node->node_info.c_str());
    std::snprintf(short_text, sizeof short_text, "%s", node->node_short.c_str());
    append_node_text(text, info, short_text);
    store_text(node->node_info, info, std::strlen(info), node_info_size);
    store_text(node->node_short, short_text, std::strlen(short_text), node_short_size);
    ++text_generation_;
    return 1;
}

double basic_tree::get_Xcoord(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_Xcoord: wrong acces", k);
        return 0.0;
    }
    return get_node(k)->x;
}

double basic_tree::get_Ycoord(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_Ycoord: wrong acces", k);
        return 0.0;
    }
    return get_node(k)->y;
}

const char* basic_tree::get_node_info(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_node_info: wrong access", k);
        return nullptr;
    }
    return get_node(k)->node_info.c_str();
}

const char* basic_tree::get_node_short(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_node_short: wrong access", k);
        return nullptr;
    }
    return get_node(k)->node_short.c_str();
}

int basic_tree::get_node_colour(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_node_colour: wrong access", k);
        return 0;
    }
    return get_node(k)->colour;
}

int basic_tree::get_under_colour(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::get_under_colour: wrong access", k);
        return 0;
    }
    return get_node(k)->under_colour;
}

int basic_tree::is_displayed(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::is_displayed: wrong access", k);
        return 0;
    }
    return get_node(k)->displayed;
}

int basic_tree::is_highlighted(int k) const {
    if (!valid(k)) {
        wrong_access("basic_tree::is_highlighted: wrong access", k);
        return 0;
    }
    return get_node(k)->highlighted;
}

void basic_tree::set_node_colour(int k, int c) {
    if (!valid(k)) {
        wrong_access("basic_tree::set_node_colour: wrong access", k);
        return;
    }
    get_node(k)->colour = c;
}

void basic_tree::set_under_colour(int k, int c) {
    if (!valid(k)) {
        wrong_access("basic_tree::set_under_colour: wrong access", k);
        return;
    }
    if (counts_current()) {
        count_colour(get_node(k)->under_colour, -1);
        count_colour(c, 1);
    }
    ++colour_generation_;
    get_node(k)->under_colour = c;
}

void basic_tree::display(int k, int value) {
    if (!valid(k)) {
        wrong_access("basic_tree::display: wrong access", k);
        return;
    }
    get_node(k)->displayed = static_cast<short>(value);
}

void basic_tree::highlight(int k, int value) {
    if (!valid(k)) {
        wrong_access("basic_tree::highlight: wrong access", k);
        return;
    }
    get_node(k)->highlighted = value != 0 ? 1 : 0;
}

}  // namespace drel
