# Preset for solvers that number their node states 1 interior, 2 pruned, 3 active, 4 candidate
# and 5 solution. Start the viewer with this directory as *ResourceDirectoryPath.labelString;
# the syntax is that of resources/GRAPHStandardResource.rsc.
#
# Category 2 is also the highlight of the information windows and of the browser mode: it is
# the one square among circles, so a highlighted node stands out by its shape. A pruned node
# looks the same highlighted or not.

DrawAreaBackgroundColor: white

# Search Progress (View > Progress): active (3) and candidate (4) nodes are the open ones.
OpenColors: 3 4
# Folded subtrees (Tree menu): a glyph holding a node in colour 5 (a new incumbent) is marked.
SolutionColors: 5

#        colour        numbers  font         flags  name
Nodes 1: DimGray white TimesMedium -nyy -Interior
Nodes 2: red white TimesMedium -nyn -Pruned (highlight)
Nodes 3: orange black TimesMedium -nyy -Active
Nodes 4: SkyBlue black TimesMedium -nyy -Candidate
Nodes 5: green3 black TimesMedium -nyy -Solution
Nodes 6: gray70 black TimesMedium -nyy --Unused 6
Nodes 7: gray70 black TimesMedium -nyy --Unused 7
Nodes 8: gray70 black TimesMedium -nyy --Unused 8
Nodes 9: gray70 black TimesMedium -nyy --Unused 9
Nodes 10: gray70 black TimesMedium -nyy --Unused 10
Nodes 11: gray70 black TimesMedium -nyy --Unused 11
Nodes 12: gray70 black TimesMedium -nyy --Unused 12
Nodes 13: gray70 black TimesMedium -nyy --Unused 13
Nodes 14: gray70 black TimesMedium -nyy --Unused 14
Nodes 15: gray70 black TimesMedium -nyy --Unused 15
Nodes 16: gray70 black TimesMedium -nyy --Unused 16
Nodes 17: gray70 black TimesMedium -nyy --Unused 17
Nodes 18: gray70 black TimesMedium -nyy --Unused 18
Nodes 19: gray70 black TimesMedium -nyy --Unused 19
Nodes 20: gray70 black TimesMedium -nyy --Unused 20
Edges 1: gray50 -Tree edges
