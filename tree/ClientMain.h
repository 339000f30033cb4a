#ifndef DREL_CLIENTMAIN_H
#define DREL_CLIENTMAIN_H

// The entry point of the algorithm program linked into the viewer, run by the user's algorithm
// command with argc 2 and the loaded file's path in argv[1]. It builds and decorates the tree
// through theTreeClient (AddNode, PaintNode, SetNodeInformation, ...), dispatches pending X
// events itself to keep the window alive, and ends by calling theTreeClient's
// AlgorithmStopped(1, exit code). This build links a demonstration that grows a tree from a
// plain edge-list file; a program of your own replaces it by defining this function.
int clientMain(int argc, char** argv);

#endif
