# The drawing area cleared in a colour whose name has a blank.
DrawAreaBackgroundColor: light grey
