# Settings of the tree viewer. The viewer reads this file as <directory>GRAPHStandardResource.rsc,
# where <directory> is the X resource *ResourceDirectoryPath.labelString (default GRAPHResource/).
#
# Syntax, one entry per line (at most 255 characters):
#   Key: value
# - The key starts in the first column and ends at the first colon; no blank before the colon.
#   Keys may contain blanks and are compared exactly, letter case included.
# - Blanks and tabs after the colon are skipped; the value is the rest of the line, trailing
#   blanks included. An entry whose value is empty counts as absent: the built-in default applies.
# - A line that is empty or starts with a blank, a tab or "#" is ignored.
# - When a key occurs twice, the first entry counts.
#
# Every value below is the built-in default.

# Label of the command that runs the user's algorithm program.
UserDefinedCommandName: User Algorithm

# Tree layout: distance between levels, between neighbouring subtrees, between siblings;
# node radius.
TreeLevelSeparationValue: 2
TreeSubtreeSeparationValue: 4
TreeSiblingSeparationValue: 4
TreeNodeRadiusValue: 10

# Time interval of the algorithm visualisation, in milliseconds.
VisualizeAlgorithmTimeIntervall: 1000

# Share of the status panel in the display area, in percent.
DisplayAreaRatio: 50

# Lines the message panel keeps; older ones are dropped.
MessagePanelLines: 10000

# File-name masks shown first in the Load and Save dialogs (empty: the dialog's own mask),
# for example: LoadFileFilter: *.tree
LoadFileFilter:
SaveFileFilter:

# Colour name of the drawing area's background (empty: the toolkit's background).
DrawAreaBackgroundColor:

# Search Progress (View > Progress). OpenColors: the colour numbers of open nodes, separated by
# blanks (without it the chart has no open-node count). NodeBoundLabel: the label after which a
# node's information text holds the node's bound (without it no best open bound). Both are left
# out here, as they depend on the solver; the presets set them.
#   OpenColors: 3
#   NodeBoundLabel: bound:
# Folded subtrees (Tree menu). OpenColors also tells Tree > Collapse Finished which subtrees are
# finished (without it the entry is inactive). SolutionColors: the colour numbers of solution
# nodes, separated by blanks; a glyph holding one of them is marked in its colour. Left out
# here as well; the presets set it.
#   SolutionColors: 14
# Colours of the chart: "#rrggbb" or a name of GRAPHrgb.txt.
ProgressBackgroundColor: #ffffff
ProgressTextColor: #262626
ProgressGridColor: #e0e0e0
ProgressUpperColor: #d62728
ProgressLowerColor: #1f77b4
ProgressBestOpenColor: #2ca02c
ProgressGapColor: #9467bd
ProgressNodesColor: #8c564b
ProgressOpenColor: #ff7f0e
ProgressClockColor: #333333

# Edit > Find...: the colour of the rings round found nodes; the colour of the path to the root
# (key p on the canvas) and its width in pixels of the window (1 to 32).
FindMarkColor: DeepPink
PathEdgeColor: OrangeRed
PathEdgeWidth: 3

# Number of steps of the node-radius and line-width scales.
RadiusScaleNumberOfValues: 1000
LineWidthScaleNumberOfValues: 1000

# Node and edge categories: a sample look, not the built-in one (without these entries every
# node is a black circle and every edge blue). The colour numbers of a tree file are the node
# categories 1 to 20; every edge is drawn in edge category 1.
#   Nodes <n>: <colour> <number colour> <font> <flags> <name>
#   Edges <n>: <colour> <name>
# Colours are names of GRAPHrgb.txt, fonts names of GRAPHFonts.ft; a lone "-" keeps the default
# (black, gray50, TimesMedium). The flag field is "-" followed by up to three letters: numbers in
# the nodes (y/n), filled (y/n), circles (y) or squares (n). The name, of up to four words, is
# written with one leading "-"; with two ("--") the category is left out of the category lists.
# Solvers use the numbers for node states (3 for open nodes and 4 for pruned ones are common);
# colour 2 is also the highlight of the information windows and of the browser mode.
Nodes 1: black white TimesMedium -nyy -Colour 1 (plain)
Nodes 2: red white TimesBold -nyn -Colour 2 (highlight)
Nodes 3: yellow black TimesMedium -nyy -Colour 3 (open)
Nodes 4: blue white TimesMedium -nyy -Colour 4 (pruned)
Nodes 5: green black TimesMedium -nyy -Colour 5
Nodes 6: magenta black TimesMedium -nyy -Colour 6
Nodes 7: cyan black TimesMedium -nyy -Colour 7
Nodes 8: orange black TimesMedium -nyy -Colour 8
Nodes 9: purple white TimesMedium -nyy -Colour 9
Nodes 10: brown white TimesMedium -nyy -Colour 10
Nodes 11: DarkGreen white TimesMedium -nyn -Colour 11
Nodes 12: navy white TimesMedium -nyn -Colour 12
Nodes 13: SpringGreen black TimesMedium -nyn -Colour 13
Nodes 14: gold black TimesMedium -nyn -Colour 14
Nodes 15: turquoise black TimesMedium -nyn -Colour 15
Nodes 16: DarkOrange black TimesMedium -nyn -Colour 16
Nodes 17: maroon white TimesMedium -nyn -Colour 17
Nodes 18: DarkViolet white TimesMedium -nyn -Colour 18
Nodes 19: white black TimesMedium -nyn -Colour 19
Nodes 20: SlateBlue white TimesMedium -nyn -Colour 20
Edges 1: DarkSlateGray -Tree edges
