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

# File-name masks shown first in the Load and Save dialogs (empty: the dialog's own mask),
# for example: LoadFileFilter: *.tree
LoadFileFilter:
SaveFileFilter:

# Colour name of the drawing area's background (empty: the toolkit's background).
DrawAreaBackgroundColor:

# Number of steps of the node-radius and line-width scales.
RadiusScaleNumberOfValues: 1000
LineWidthScaleNumberOfValues: 1000

# Node and edge categories ("Nodes 1" ... "Nodes n", "Edges 1" ... "Edges m") go here.
