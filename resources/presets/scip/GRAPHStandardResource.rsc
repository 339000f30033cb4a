# Preset for SCIP's tree output (its VBC colours): 2 solved, 3 unsolved, 4 cut off, 11 marked for
# repropagation, 12 repropagated, 14 solution, 15 conflict. Start the viewer with this directory
# as *ResourceDirectoryPath.labelString; the syntax is that of resources/GRAPHStandardResource.rsc.
#
# Category 2 is also the highlight of the information windows and of the browser mode. SCIP
# draws most nodes in 2, so 2 is the one square among circles: a highlighted node that is not a
# solved node turns into a square. A solved node looks the same highlighted or not.

DrawAreaBackgroundColor: white

# Search Progress (View > Progress): SCIP's unsolved nodes (3) are the open ones, and its
# information texts give each node's bound after "bound:".
OpenColors: 3
# Folded subtrees (Tree menu): a glyph holding a solution node (14) is marked.
SolutionColors: 14
NodeBoundLabel: bound:

#        colour        numbers  font         flags  name
Nodes 1: gray70 black TimesMedium -nyy --Unused 1
Nodes 2: RoyalBlue white TimesMedium -nyn -Solved (highlight)
Nodes 3: orange black TimesMedium -nyy -Unsolved
Nodes 4: gray60 black TimesMedium -nyy -Cut off
Nodes 5: gray70 black TimesMedium -nyy --Unused 5
Nodes 6: gray70 black TimesMedium -nyy --Unused 6
Nodes 7: gray70 black TimesMedium -nyy --Unused 7
Nodes 8: gray70 black TimesMedium -nyy --Unused 8
Nodes 9: gray70 black TimesMedium -nyy --Unused 9
Nodes 10: gray70 black TimesMedium -nyy --Unused 10
Nodes 11: DarkTurquoise black TimesMedium -nyy -Marked for repropagation
Nodes 12: MediumPurple black TimesMedium -nyy -Repropagated
Nodes 13: gray70 black TimesMedium -nyy --Unused 13
Nodes 14: green3 black TimesMedium -nyy -Solution
Nodes 15: red white TimesMedium -nyy -Conflict
Nodes 16: gray70 black TimesMedium -nyy --Unused 16
Nodes 17: gray70 black TimesMedium -nyy --Unused 17
Nodes 18: gray70 black TimesMedium -nyy --Unused 18
Nodes 19: gray70 black TimesMedium -nyy --Unused 19
Nodes 20: gray70 black TimesMedium -nyy --Unused 20
Edges 1: gray50 -Tree edges
