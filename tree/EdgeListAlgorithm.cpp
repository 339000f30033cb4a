// The demonstration algorithm program: grows a tree from a plain edge-list file (two lines of
// any text, the node and pair counts, then the pairs "parent child"), one node at a time, and
// recolours and annotates the nodes as it goes.

#include <X11/Intrinsic.h>

#include <cstdio>

#include "framework/Application.h"
#include "ClientMain.h"
#include "Corvane.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/edge_list.h"

namespace {

using drel::edge_list;

void dispatchPending()
{
    if (drel::theApplication)
        drel::theApplication->dispatchPending();
}

// Says why a file does not describe a whole tree.
void reportUnusable(const edge_list& list, const char* path)
{
    switch (list.status) {
    case edge_list::ok:
        break;
    case edge_list::cannot_open:
        drel::printf("Cannot open %s.\n", path);
        break;
    case edge_list::no_counts:
        drel::printf("No node and edge counts after the first two lines.\n");
        break;
    case edge_list::bad_node_count:
        drel::printf("Node count %d does not fit the file.\n", list.node_count);
        break;
    case edge_list::unreadable:
        drel::printf("The compressed data of %s cannot be read.\n", path);
        break;
    case edge_list::missing_parent:
        drel::printf("No pair gives node %d a parent.\n", list.orphan);
        break;
    }
}

}  // namespace

int clientMain(int argc, char** argv)
{
    drel::Corvane* client = drel::theTreeClient;
    if (!client)
        return 1;
    const char* path = argc > 1 && argv[1] ? argv[1] : "";
    const edge_list list = drel::read_edge_list(path);
    if (list.status != edge_list::ok) {
        // Nothing is grown from a file that does not describe a whole tree.
        reportUnusable(list, path);
        client->AlgorithmStopped(1, 1);
        return 1;
    }

    char text[128];
    for (int i = 1; i <= list.node_count; ++i) {
        for (int k = 0; k < 100; ++k)
            dispatchPending();
        drel::printf("Node: %d\n", i);
        client->AddNode(list.parent[static_cast<std::size_t>(i)], i, 5);
        std::snprintf(text, sizeof text, "\\iimportant node: %d\\iTestInformation", i);
        client->SetNodeInformation(i, text);
        if (i > 20) {
            std::snprintf(text, sizeof text,
                          "\\iimportant node: %d\\iNew TestInformation\\nContains one more line.",
                          i - 20);
            client->SetNodeInformation(i - 20, text);
        }
        dispatchPending();
        if (i > 5)
            client->PaintNode(i - 5, 4);
        if (i > 1)
            client->PaintNode(i - 1, 6);
    }
    client->AlgorithmStopped(1, 0);
    return 0;
}
