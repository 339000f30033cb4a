# Resource file of the tree client's tests: every colour the tests look for is plain and distinct,
# nodes are filled circles without numbers, the canvas is white.
DrawAreaBackgroundColor: white
Nodes 1: black black TimesMedium -nyy -plain
Nodes 2: red black TimesMedium -nyy -highlight
Nodes 3: yellow black TimesMedium -nyy -open
Nodes 4: orange black TimesMedium -nyy -pruned
Nodes 5: blue black TimesMedium -nyy -branched
Nodes 6: magenta black TimesMedium -nyy -infeasible
Nodes 14: green black TimesMedium -nyy -best
Edges 1: brown -tree
